#pragma once
// A component whose text the state dump lists under "texts" (interface labels, say), with its
// object's path and whether the object is active in the hierarchy.
#include <string>

namespace tw {

class DumpedText {
public:
    /// The text as it stands now.
    virtual const std::string& dumpedText() const = 0;

protected:
    ~DumpedText() = default;
};

}  // namespace tw
