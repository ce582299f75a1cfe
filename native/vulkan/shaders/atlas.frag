#version 450
// Samples the atlas and tints it (premultiplied colours); a negative tint
// alpha marks a highlighted actor (-1) or object (-2) drawn under a white veil.

layout(location = 0) in vec2 texcoord;
layout(location = 1) in vec4 tint;

layout(push_constant) uniform Atlas {
  layout(offset = 8) vec2 rows;  // (valid rows / image height, (valid rows - 0.5) / image height)
};

layout(set = 0, binding = 0) uniform sampler2D atlas;

layout(location = 0) out vec4 pixel;

void main() {
  // The batch's v spans the atlas height; a reused image may be taller, and
  // stopping at the centre of the last valid row keeps filtering off the
  // stale rows below it.
  vec2 at = vec2(texcoord.x, min(texcoord.y * rows.x, rows.y));
  vec4 texel = texture(atlas, at);
  if (tint.a < 0.0) {
    float veil = tint.a < -1.5 ? 0.3137255 : 0.4;
    pixel = vec4(texel.rgb * 0.6 + texel.a * veil, texel.a) * tint.r;
  } else {
    pixel = texel * tint;
  }
}
