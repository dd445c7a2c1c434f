#pragma once
#include "tables.h"
