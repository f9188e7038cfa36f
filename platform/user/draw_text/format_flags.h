// The DT_ flags DrawTextW acts on, named for the layout code.
#pragma once

namespace layer::user::draw_text::format {

// The values equal the platform's DT_ bits, so DrawTextW's format argument is tested against them
// unchanged.
inline constexpr unsigned center = 0x1;
inline constexpr unsigned right = 0x2;
inline constexpr unsigned vcenter = 0x4;
inline constexpr unsigned bottom = 0x8;
inline constexpr unsigned word_break = 0x10;
inline constexpr unsigned single_line = 0x20;
inline constexpr unsigned expand_tabs = 0x40;
inline constexpr unsigned no_clip = 0x100;
inline constexpr unsigned calc_rect = 0x400;
inline constexpr unsigned no_prefix = 0x800;
inline constexpr unsigned end_ellipsis = 0x8000;
inline constexpr unsigned word_ellipsis = 0x40000;

} // namespace layer::user::draw_text::format

namespace layer::user::draw_text {

// True when any of the given bits is set, so has(f, center | right) holds when either flag is
// present.
constexpr bool has(unsigned format, unsigned flags) { return (format & flags) != 0; }

} // namespace layer::user::draw_text
