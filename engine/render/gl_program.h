#pragma once

namespace engine {
class Logger;
}

namespace engine::render {

// Compiles and links a vertex and a fragment shader; 0, after an error line with the compiler's
// message, when either fails.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, Logger& log);

}  // namespace engine::render
