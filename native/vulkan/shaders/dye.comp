#version 450
// Recolours atlas pixels in the staging buffer before they are copied to the
// image: one invocation per record of seven words (index, three masks, three
// colours) stored after the uploaded pixel rows.

layout(local_size_x = 64, local_size_y = 1, local_size_z = 1) in;

layout(push_constant) uniform Work {
  uint start;  // pixels in the uploaded rows; the first record's word
  uint count;  // records
  uint skip;   // atlas pixels before the uploaded rows
};

layout(set = 0, binding = 0) buffer Upload {
  uint words[];
};

ivec3 rgb(uint p) {
  return ivec3(int(p & 0xFFu), int((p >> 8) & 0xFFu), int((p >> 16) & 0xFFu));
}

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= count) {
    return;
  }
  uint row = start + 7u * i;
  // Unsigned: an index inside the kept rows wraps far beyond the upload.
  uint idx = words[row] - skip;
  if (idx >= start) {
    return;
  }
  uint src = words[idx];
  ivec3 c = rgb(src);
  for (uint k = 0u; k < 3u; ++k) {
    uint mask = words[row + 1u + k];
    ivec3 colour = rgb(words[row + 4u + k]);
    c += (colour * int(mask >> 24) + 127) / 255 - rgb(mask);
  }
  c = clamp(c, ivec3(0), ivec3(int(src >> 24)));
  words[idx] = (src & 0xFF000000u) | uint(c.r) | (uint(c.g) << 8) | (uint(c.b) << 16);
}
