// Text operations, not built yet. They keep their slots so that the interface has its final
// layout; until they are built they leave the target unchanged and the queries answer 0.
#include "draw_on_img.h"

namespace Pellux {

void DrawOnImg::out_text(const WCHAR*) {}
void DrawOnImg::out_text_at(int, int, const WCHAR*) {}
int DrawOnImg::draw_text_in_rect(const WCHAR*, RECT*, UINT) { return 0; }
int DrawOnImg::text_width(const WCHAR*) { return 0; }
int DrawOnImg::text_height(const WCHAR*) { return 0; }
void DrawOnImg::select_text_style(const LOGFONTW*) {}
void DrawOnImg::set_text_style_full(int, int, const WCHAR*, int, int, int, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE) {}
void DrawOnImg::set_text_style_ext(int, int, const WCHAR*, int, int, int, BYTE, BYTE, BYTE) {}
void DrawOnImg::set_text_style(int, int, const WCHAR*) {}
void DrawOnImg::get_text_style(LOGFONTW*) {}

} // namespace Pellux
