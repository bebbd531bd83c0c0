#pragma once
// A linked GLSL program from vertex and fragment shader bodies. The bodies are written in the
// part of GLSL that both desktop OpenGL 3.3 and OpenGL ES 3.0 accept; the version line is added
// for the context in use. Uniform locations are looked up once and kept.
#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace tw::gl {

/// Which GLSL dialect the context speaks.
enum class Dialect { Desktop330, Es300 };

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Compiles and links; on failure returns false with the compiler's message in `error`.
    bool build(Dialect dialect, std::string_view vertexBody, std::string_view fragmentBody, std::string* error);
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    /// The uniform's location (-1 when the program has no such active uniform).
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

/// The first line(s) a shader of `dialect` needs.
const char* versionHeader(Dialect dialect);

}  // namespace tw::gl
