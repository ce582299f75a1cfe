// The key names of the whole client: the Windows virtual-key codes that the
// window reports in window::Input, so that no screen spells a code as a
// number of its own. Letters and digits are their upper-case characters
// ('A' to 'Z', '0' to '9'); the letters also have names here.
#pragma once

#include <cstdint>

namespace window::key {

inline constexpr int64_t Backspace = 0x08;
inline constexpr int64_t Tab = 0x09;
inline constexpr int64_t Enter = 0x0D;
inline constexpr int64_t Shift = 0x10;
inline constexpr int64_t Control = 0x11;
inline constexpr int64_t Alt = 0x12;
inline constexpr int64_t Pause = 0x13;
inline constexpr int64_t CapsLock = 0x14;
inline constexpr int64_t Escape = 0x1B;
inline constexpr int64_t Space = 0x20;
inline constexpr int64_t PageUp = 0x21;
inline constexpr int64_t PageDown = 0x22;
inline constexpr int64_t End = 0x23;
inline constexpr int64_t Home = 0x24;
inline constexpr int64_t Left = 0x25;
inline constexpr int64_t Up = 0x26;
inline constexpr int64_t Right = 0x27;
inline constexpr int64_t Down = 0x28;
inline constexpr int64_t PrintScreen = 0x2C;
inline constexpr int64_t Insert = 0x2D;
inline constexpr int64_t Delete = 0x2E;
inline constexpr int64_t LeftWindows = 0x5B;
inline constexpr int64_t RightWindows = 0x5C;
inline constexpr int64_t Applications = 0x5D;
// Letters by name where a screen names one.
inline constexpr int64_t A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I';
inline constexpr int64_t J = 'J', K = 'K', L = 'L', M = 'M', N = 'N', O = 'O', P = 'P', Q = 'Q', R = 'R';
inline constexpr int64_t S = 'S', T = 'T', U = 'U', V = 'V', W = 'W', X = 'X', Y = 'Y', Z = 'Z';
// Keypad digits are Numpad0 + n.
inline constexpr int64_t Numpad0 = 0x60;
inline constexpr int64_t Multiply = 0x6A;
inline constexpr int64_t Add = 0x6B;
inline constexpr int64_t Subtract = 0x6D;
inline constexpr int64_t Decimal = 0x6E;
inline constexpr int64_t Divide = 0x6F;
// Function keys are F1 + n - 1, up to F12.
inline constexpr int64_t F1 = 0x70;
inline constexpr int64_t F12 = 0x7B;
inline constexpr int64_t NumLock = 0x90;
inline constexpr int64_t ScrollLock = 0x91;
// The punctuation keys by their place on a US layout.
inline constexpr int64_t Semicolon = 0xBA;
inline constexpr int64_t Equals = 0xBB;
inline constexpr int64_t Comma = 0xBC;
inline constexpr int64_t Minus = 0xBD;
inline constexpr int64_t Period = 0xBE;
inline constexpr int64_t Slash = 0xBF;
inline constexpr int64_t Grave = 0xC0;
inline constexpr int64_t LeftBracket = 0xDB;
inline constexpr int64_t Backslash = 0xDC;
inline constexpr int64_t RightBracket = 0xDD;
inline constexpr int64_t Quote = 0xDE;
inline constexpr int64_t Oem102 = 0xE2;

}  // namespace window::key
