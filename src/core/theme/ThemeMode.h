#pragma once

// Which of the two themes the window uses is a setting; the theme code reads the same enumeration.
#include "core/settings/ThemeMode.h"
