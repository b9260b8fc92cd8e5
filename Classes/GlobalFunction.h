// The game's module of free functions, all in one include for the code that calls many of them
// (scripts' bindings, the application): sound, resources, screen fitting, tips, text, pictures,
// widgets and the game singletons, plus the account server's address and the language texts,
// which live with their owners. Scripts reach them under the same names (misspellings included,
// since scripts call them so).
//
// Game code below the windows includes only the themed header it needs: this one reaches the
// whole game, so including it from a model or a parser would tie that file to everything above.
#pragma once

#include "GameHost.h"
#include "GlobalFunctionClock.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSingletons.h"
#include "GlobalFunctionSound.h"
#include "GlobalFunctionText.h"
#include "GlobalFunctionTips.h"
#include "GlobalFunctionWidgets.h"
#include "LanguageTextParser.h"
