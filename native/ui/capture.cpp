/*
 * Shares one frame's input among layers: Take records the first claimant of the pointer and of the
 * keys, and For copies a layer its part, so claims must run topmost first and come before the
 * reads.
 */
#include "native/ui/capture.h"

namespace ui {

Want Capture::Take(const void* layer, Want w) {
  // A claim lasts for the frame: asking again with less gives nothing back.
  if (w.Pointer && !pointer_) pointer_ = layer;
  if (w.Keys && !keys_) keys_ = layer;
  return {pointer_ == layer, keys_ == layer};
}

window::Input Capture::For(const void* layer) const {
  window::Input in;
  in.Width = raw_.Width;
  in.Height = raw_.Height;
  in.X = raw_.X;
  in.Y = raw_.Y;
  if (Pointer(layer) && !swallowed_) {
    in.Wheel = raw_.Wheel;
    in.Left = raw_.Left;
    in.Right = raw_.Right;
    in.Clicked = raw_.Clicked;
  }
  // The walk over the events passes over what this layer does not get.
  if ((Pointer(layer) && !swallowed_) || Keys(layer)) in.Events = raw_.Events;
  if (Keys(layer)) {
    in.Keys = raw_.Keys;
    in.Pressed = raw_.Pressed;
    in.Paste = raw_.Paste;
    in.Text = raw_.Text;
  }
  return in;
}

}  // namespace ui
