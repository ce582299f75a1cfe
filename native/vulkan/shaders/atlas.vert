#version 450
// Places a vertex given in client-area pixels (top-left origin) in clip space
// and passes the atlas coordinate and tint through.

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;

layout(push_constant) uniform Scale {
  vec2 scale;  // (2 / client width, 2 / client height)
};

layout(location = 0) out vec2 texcoord;
layout(location = 1) out vec4 tint;

void main() {
  gl_Position = vec4(position * scale - vec2(1.0, 1.0), 0.0, 1.0);
  texcoord = uv;
  tint = color;
}
