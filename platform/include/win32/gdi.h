// Graphics device interface: device contexts, bitmaps, pens, brushes, fonts, regions, palettes,
// block transfers and pixel access, with the platform's names, records and return values.
#pragma once
#include "base.h"

// ---- Records ---------------------------------------------------------------------------------

struct XFORM {
    // The six values form a 2×2 matrix plus a translation. A point (x, y) maps to (x·eM11 + y·eM21
    // + eDx, x·eM12 + y·eM22 + eDy); for example, eM11 = eM22 = 1 with eDx = 10 shifts every point
    // 10 units right.
    FLOAT eM11;
    FLOAT eM12;
    FLOAT eM21;
    FLOAT eM22;
    FLOAT eDx;
    FLOAT eDy;
};
using LPXFORM = XFORM*;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // bmWidthBytes is the length in bytes of one scan line, which can exceed bmWidth × bmBitsPixel
    // / 8 when rows are padded.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
using LPBITMAP = BITMAP*;

// biSize holds the byte size of the header itself, 40 for this record, so a reader can tell which
// header layout follows.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive biHeight describes rows stored bottom-up; a negative one describes rows stored
    // top-down, with the absolute value as the height.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

// RGBQUAD stores blue first, whereas a COLORREF keeps red in its low byte. Converting between the
// two swaps red and blue, so RGB(1, 2, 3) becomes rgbBlue 3, rgbGreen 2, rgbRed 1.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// bmiColors[1] is the start of a table that runs past the struct. For an 8-bit image with 256
// entries, allocate 40 + 256 × 4 = 1064 bytes rather than sizeof(BITMAPINFO).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    // dsBitfields holds the three channel masks used with BI_BITFIELDS compression.
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

// elpStyleEntry, like bmiColors, begins a trailing array, here of elpNumEntries style lengths.
struct EXTLOGPEN {
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    DWORD elpStyleEntry[1];
};

// lbHatch is pointer-sized (ULONG_PTR) so that, depending on lbStyle, it can carry a handle or
// pointer as well as a hatch index.
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

// The count is in WCHARs and includes the terminating zero, so a face name holds at most 31 UTF-16
// units.
constexpr int LF_FACESIZE = 32;
struct LOGFONTW {
    // A negative lfHeight requests a character height and a positive one a cell height; zero
    // leaves the size to the font mapper.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONTW = LOGFONTW*;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRICW = TEXTMETRICW*;

// Unlike RGBQUAD, PALETTEENTRY stores red first.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// palPalEntry begins a table of palNumEntries entries. A 16-entry palette needs
// offsetof(LOGPALETTE, palPalEntry) + 16 × 4 bytes.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// ---- Constants -------------------------------------------------------------------------------

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
constexpr DWORD GDI_ERROR = 0xFFFFFFFFu;
// Built like INVALID_HANDLE_VALUE: an all-ones pointer, held in an inline const because
// reinterpret_cast cannot be constexpr.
inline const HGDIOBJ HGDI_ERROR = reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1));

// Stock objects.
constexpr int WHITE_BRUSH = 0;
// Indices for GetStockObject. HOLLOW_BRUSH is another name for NULL_BRUSH and returns the same
// object.
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

// Object types (GetObjectType, GetCurrentObject).
constexpr DWORD OBJ_PEN = 1;
// Results of GetObjectType. GetCurrentObject takes the same values for its type argument.
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_METADC = 4;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_METAFILE = 9;
constexpr DWORD OBJ_MEMDC = 10;
constexpr DWORD OBJ_EXTPEN = 11;
constexpr DWORD OBJ_ENHMETADC = 12;
constexpr DWORD OBJ_ENHMETAFILE = 13;

// Graphics modes and world transforms.
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
// Modes for ModifyWorldTransform. MWT_IDENTITY resets the transform, while the two multiply modes
// place the given XFORM to the left or right of the current one; the order matters because matrix
// products do not commute.
constexpr DWORD MWT_IDENTITY = 1;
constexpr DWORD MWT_LEFTMULTIPLY = 2;
constexpr DWORD MWT_RIGHTMULTIPLY = 3;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Binary raster operations (ROP2).
constexpr int R2_BLACK = 1;
// The sixteen codes run consecutively from 1 to 16, one for each way of combining pen bits with
// destination bits. R2_COPYPEN draws the pen unchanged and R2_NOP leaves the destination as it
// was.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Flood fill kinds and arc directions.
constexpr UINT FLOODFILLBORDER = 0;
constexpr UINT FLOODFILLSURFACE = 1;
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Stretching modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
// The STRETCH_* names are aliases that carry the same values as the older names.
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Ternary raster operations (ROP3).
constexpr DWORD SRCCOPY = 0x00CC0020;
// These codes are the rop argument of BitBlt, StretchBlt and PatBlt. All of them lie below bit 24,
// so NOMIRRORBITMAP (bit 31) and CAPTUREBLT (bit 30) can be ORed onto any one of them.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD NOMIRRORBITMAP = 0x80000000;
constexpr DWORD CAPTUREBLT = 0x40000000;

// Regions.
constexpr int ERROR = 0;
// Region functions that return int report the resulting complexity. ERROR is zero, so a zero
// result means failure. The RGN_* combine modes share values with the complexity codes but belong
// to a separate argument.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_ERROR = ERROR;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Pens.
constexpr DWORD PS_SOLID = 0;
// A pen style word has four fields: the style in bits 0–3, the end cap in 8–11, the join in 12–15
// and the type in 16–19. PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER is 0x00012201.
// Round caps and round joins are zero, so they are what an empty field selects.
constexpr DWORD PS_DASH = 1;
constexpr DWORD PS_DOT = 2;
constexpr DWORD PS_DASHDOT = 3;
constexpr DWORD PS_DASHDOTDOT = 4;
constexpr DWORD PS_NULL = 5;
constexpr DWORD PS_INSIDEFRAME = 6;
constexpr DWORD PS_USERSTYLE = 7;
constexpr DWORD PS_ALTERNATE = 8;
constexpr DWORD PS_STYLE_MASK = 0x0000000F;
constexpr DWORD PS_ENDCAP_ROUND = 0x00000000;
constexpr DWORD PS_ENDCAP_SQUARE = 0x00000100;
constexpr DWORD PS_ENDCAP_FLAT = 0x00000200;
constexpr DWORD PS_ENDCAP_MASK = 0x00000F00;
constexpr DWORD PS_JOIN_ROUND = 0x00000000;
constexpr DWORD PS_JOIN_BEVEL = 0x00001000;
constexpr DWORD PS_JOIN_MITER = 0x00002000;
constexpr DWORD PS_JOIN_MASK = 0x0000F000;
constexpr DWORD PS_COSMETIC = 0x00000000;
constexpr DWORD PS_GEOMETRIC = 0x00010000;
constexpr DWORD PS_TYPE_MASK = 0x000F0000;

// Brushes.
constexpr UINT BS_SOLID = 0;
// lbStyle values for LOGBRUSH. BS_HOLLOW and BS_NULL are the same value.
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_INDEXED = 4;
constexpr UINT BS_DIBPATTERN = 5;
constexpr UINT BS_DIBPATTERNPT = 6;
constexpr UINT BS_PATTERN8X8 = 7;
constexpr UINT BS_DIBPATTERN8X8 = 8;
// Hatch indices for CreateHatchBrush, or for lbHatch when lbStyle is BS_HATCHED.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Bitmaps.
constexpr UINT DIB_RGB_COLORS = 0;
// DIB_RGB_COLORS means the colour table holds RGBQUAD values; DIB_PAL_COLORS means it holds 16-bit
// indices into the selected palette.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

// Fonts.
constexpr LONG FW_DONTCARE = 0;
// Weights run in steps of 100 from thin to heavy. FW_NORMAL and FW_REGULAR are both 400.
constexpr LONG FW_THIN = 100;
constexpr LONG FW_EXTRALIGHT = 200;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_REGULAR = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_EXTRABOLD = 800;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_CHARACTER_PRECIS = 2;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_DEVICE_PRECIS = 5;
constexpr BYTE OUT_RASTER_PRECIS = 6;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE OUT_OUTLINE_PRECIS = 8;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE CLIP_LH_ANGLES = 0x10;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr BYTE TMPF_FIXED_PITCH = 0x01; // set for variable pitch, despite the name
constexpr BYTE TMPF_VECTOR = 0x02;
// These flag bits appear in tmPitchAndFamily, alongside the FF_* family in the high nibble.
constexpr BYTE TMPF_TRUETYPE = 0x04;

// Text alignment and output.
constexpr UINT TA_NOUPDATECP = 0;
// The horizontal and vertical choices share bits, so they cannot be tested as single flags.
// TA_CENTER (6) contains the TA_RIGHT bit (2), so compare (align & TA_CENTER) with TA_RIGHT.
// TA_BASELINE (24) contains TA_BOTTOM (8), so compare (align & TA_BASELINE) with TA_BOTTOM.
// TA_MASK comes to 0x11F.
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
constexpr UINT TA_MASK = TA_BASELINE | TA_CENTER | TA_UPDATECP | TA_RTLREADING;
// Options for ExtTextOutW. ETO_OPAQUE and ETO_CLIPPED both use its rect argument.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT ETO_GLYPH_INDEX = 0x0010;
constexpr UINT ETO_RTLREADING = 0x0080;
constexpr UINT ETO_IGNORELANGUAGE = 0x1000;
constexpr UINT ETO_PDY = 0x2000;

// Device capabilities.
constexpr int HORZRES = 8;
// Index arguments for GetDeviceCaps.
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// ---- Functions -------------------------------------------------------------------------------

extern "C++" {
// Objects.
HGDIOBJ WINAPI GetStockObject(int index);
BOOL WINAPI DeleteObject(HGDIOBJ object);
// GetObjectW fills up to size bytes of buffer with the record that matches the object's kind, such
// as BITMAP, LOGPEN, LOGBRUSH or LOGFONTW.
int WINAPI GetObjectW(HANDLE object, int size, LPVOID buffer);
DWORD WINAPI GetObjectType(HGDIOBJ object);
// SelectObject returns the object of the same kind that was selected before. Putting that object
// back before deleting either the DC or the new object keeps nothing selected that has already
// been freed.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
// GdiSetBatchLimit sets how many calls may be queued, and GdiFlush sends the queued drawing on.
DWORD WINAPI GdiSetBatchLimit(DWORD limit);
BOOL WINAPI GdiFlush();

// Device contexts.
HDC WINAPI CreateCompatibleDC(HDC dc);
// A DC from CreateCompatibleDC is ended with DeleteDC, not DeleteObject.
BOOL WINAPI DeleteDC(HDC dc);
int WINAPI GetDeviceCaps(HDC dc, int index);
int WINAPI SetGraphicsMode(HDC dc, int mode);
int WINAPI GetGraphicsMode(HDC dc);
// The world transform is applied before the mapping to device units. LPtoDP and DPtoLP convert
// count points in place, in opposite directions.
BOOL WINAPI SetWorldTransform(HDC dc, const XFORM* xform);
BOOL WINAPI GetWorldTransform(HDC dc, LPXFORM xform);
BOOL WINAPI ModifyWorldTransform(HDC dc, const XFORM* xform, DWORD mode);
BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count);
BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count);
// Each Set* call here returns the value it replaces, so saving the result allows the old state to
// be restored.
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
int WINAPI SetROP2(HDC dc, int rop2);
int WINAPI GetROP2(HDC dc);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);
int WINAPI SetStretchBltMode(HDC dc, int mode);
int WINAPI GetStretchBltMode(HDC dc);
// MoveToEx writes the old current position through previous; LineTo then draws from the current
// position.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT origin);

// Bitmaps.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
// CreateCompatibleBitmap matches the format of dc. Using a memory DC created by CreateCompatibleDC
// there gives a one-bit bitmap, because such a DC starts with a monochrome bitmap selected.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
// The pixel memory of a DIB section is returned through bits and belongs to the bitmap, so it
// lasts until DeleteObject. Call GdiFlush before touching those pixels directly after drawing.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset);
// start and lines pick a band of scan lines, counted from the bottom row for a bottom-up image.
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                     UINT usage);
int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                     UINT usage);

// Palettes.
HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
// A palette selected by SelectPalette takes effect in the DC only after RealizePalette.
HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL force_background);
UINT WINAPI RealizePalette(HDC dc);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);

// Pens, brushes, fonts.
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
// style is a PS_* word as described above. With PS_USERSTYLE, styles points to style_count
// alternating dash and gap lengths.
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD style_count, const DWORD* styles);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
// packed_dib is one block holding a BITMAPINFO, its colour table and then the pixel bits.
HBRUSH WINAPI CreateDIBPatternBrushPt(const void* packed_dib, UINT usage);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font);
// CreateFontW takes the fields of LOGFONTW as separate arguments, with the BYTE fields widened to
// DWORD.
HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                         DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCWSTR face);

// Text.
BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
// capacity counts WCHARs, including the terminating zero.
int WINAPI GetTextFaceW(HDC dc, int capacity, LPWSTR face);
// count is in UTF-16 units, so text need not be zero-terminated.
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// fit receives how many characters fit within max_extent, and dx receives the running extent after
// each character.
BOOL WINAPI GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int max_extent, LPINT fit, LPINT dx,
                                  LPSIZE size);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);
BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// count is a UINT here, whereas TextOutW takes an int. If dx is given, it supplies the advance for
// each of the count characters.
BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const INT* dx);

// Regions and clipping.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The destination must be an existing region; it receives the result of combining the sources by
// mode. With RGN_COPY only source1 is used.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int WINAPI OffsetRgn(HRGN region, int dx, int dy);
int WINAPI GetRgnBox(HRGN region, LPRECT box);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
BOOL WINAPI EqualRgn(HRGN region1, HRGN region2);
// SelectClipRgn clips to a copy of the region, so the caller still owns the region and may delete
// it.
int WINAPI SelectClipRgn(HDC dc, HRGN region);
int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int WINAPI GetClipRgn(HDC dc, HRGN region);
int WINAPI GetClipBox(HDC dc, LPRECT box);
BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL WINAPI PaintRgn(HDC dc, HRGN region);

// Block transfers and pixels.
BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD rop);
BOOL WINAPI StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                       int source_width, int source_height, DWORD rop);
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// SetPixelV reports only success. SetPixel returns the colour actually written, which may differ
// from the one requested, or CLR_INVALID.
BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);

// Lines and shapes.
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
// count is one start point plus three points per curve. Seven points draw two curves, each sharing
// its end point with the next.
BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height);
// The start and end points mark rays from the centre of the bounding box. The arc runs between
// those rays in the direction set by SetArcDirection.
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int start_x, int start_y, int end_x, int end_y);
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int start_x, int start_y, int end_x, int end_y);
// With FLOODFILLBORDER, filling spreads until it reaches color. With FLOODFILLSURFACE, it spreads
// for as long as pixels equal color.
BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT fill_type);
int WINAPI SetArcDirection(HDC dc, int direction);
int WINAPI GetArcDirection(HDC dc);
}
