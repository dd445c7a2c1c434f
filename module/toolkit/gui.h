// The GUI toolkit gui_zentu: one header for the code built on it.
#pragma once

#include "tables.h"
#include "notices.h"
#include "colours.h"
#include "textstate.h"
#include "window.h"
#include "wndproc.h"
#include "pump.h"
#include "traps.h"
#include "bitmaps.h"
#include "factories.h"
#include "lists.h"
#include "usersubs.h"
#include "menus.h"
#include "filedialog.h"
#include "opengl.h"
