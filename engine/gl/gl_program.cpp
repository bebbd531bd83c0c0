/*
 * Compiles two shader bodies, links them into a program and caches the uniform locations asked for
 * later. A rebuild works on a new program object and swaps it in only after linking succeeds, so a
 * failed build leaves the previous program and its locations usable. The calls, the destructor
 * included, need the OpenGL context to be current.
 */
#include "engine/gl/gl_program.hpp"

#include <vector>

namespace tw::gl {

namespace {

// Returns the shader, which the caller must delete, or 0 with its log in `error`, which may be
// null.
GLuint compile(GLenum kind, Dialect dialect, std::string_view body, std::string* error) {
    // The version line has to come before the other GLSL code, so a body must not bring its own.
    const std::string source = std::string(versionHeader(dialect)) + std::string(body);
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char is kept, so an absent log still reads as an empty C string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

const char* versionHeader(Dialect dialect) {
    // Precision statements are accepted (and ignored) by desktop GLSL too.
    return dialect == Dialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                     : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

Program::~Program() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool Program::build(Dialect dialect, std::string_view vertexBody, std::string_view fragmentBody, std::string* error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, dialect, vertexBody, error);
    if (vs == 0) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, dialect, fragmentBody, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; OpenGL frees it once the program goes, so nothing
    // has to track the two shaders.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    // Locations belong to one linked program, and the new one may number its uniforms differently.
    uniforms_.clear();
    return true;
}

GLint Program::uniform(const char* name) {
    // A location of -1 is cached too, so an inactive uniform is not queried again.
    if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace tw::gl
