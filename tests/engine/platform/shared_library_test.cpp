// Libraries opened when first needed: a missing library or symbol is an error that says which.
#include "engine/platform/shared_library.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

TEST(SharedLibrary, FindsAFunctionOfAnInstalledLibrary) {
    SharedLibrary m("libm.so.6");
    ASSERT_TRUE(m.loaded()) << m.error();
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(m.bind(cosine, "cos")) << m.error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(m.error().empty());
}

TEST(SharedLibrary, AMissingSymbolIsNamed) {
    SharedLibrary m("libm.so.6");
    ASSERT_TRUE(m.loaded()) << m.error();
    void (*none)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(m.bind(none, "tidewater_no_such_function"));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(m.error(), "libm.so.6 has no tidewater_no_such_function");
}

TEST(SharedLibrary, AMissingOrBrokenLibraryIsNotLoadedAndSaysWhy) {
    TempDir dir;
    const std::string broken = (dir / "libbroken.so").string();
    std::ofstream(broken) << "not a library";
    for (const std::string& name : {std::string("libtidewater-no-such-library.so.1"), broken}) {
        SharedLibrary lib(name);
        EXPECT_FALSE(lib.loaded()) << name;
        EXPECT_NE(lib.error().find(name), std::string::npos) << lib.error();
        void (*none)() = nullptr;
        EXPECT_FALSE(lib.bind(none, "anything"));
    }
}

}  // namespace
}  // namespace tw::testing
