#pragma once
// Templates that build templates when they wake (fields declared instantiatesOnWake, such as a
// screen layout shared by several scenes): before a file is built, the chain of templates that
// its such fields start is followed through the template files, and a chain that comes back to
// a template in it (A -> B -> A) or runs deeper than kMaxTemplateNesting is refused, so that
// waking never recurses without end. Templates made in code are checked when they are built.
#include <string>
#include <vector>

namespace tw {

struct SceneFiles;

/// Follows `chain` (the templates being built, outermost first; its last one is named by the
/// field at `where` of `file`) through the template files in `files`. Throws SceneFileError
/// naming the file, the object path and the field where the chain goes wrong.
void checkTemplateChain(const SceneFiles& files, std::vector<std::string> chain, const std::string& file, const std::string& where);

}  // namespace tw
