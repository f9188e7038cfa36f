// Where a word-broken line may end besides spaces: a table of character classes (letters,
// digits, opening and closing marks, hyphens, ideographs...) measured against the platform.
#pragma once

namespace layer::user::draw_text {

// Whether a line may end between two neighbouring non-space characters.
bool breaks_between(char16_t before, char16_t after);
// Whether a line may end after a run of spaces, between the character before the spaces (or
// none at the start of a line) and the one after them.
bool breaks_after_spaces(char16_t before, char16_t after);

} // namespace layer::user::draw_text
