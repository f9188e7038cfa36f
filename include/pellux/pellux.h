// The one header a program includes: the window, images, drawing, text, pictures and input.
#pragma once

#include "graphics.h"
#include "image_saving.h"
#include "key_input.h"
#include "mouse_input.h"
