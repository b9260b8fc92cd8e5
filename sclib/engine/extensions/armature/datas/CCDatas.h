// Everything an armature file holds once read: skeletons, movements and texture parts. Readers
// build these; after registration with the data manager they are shared and only read.
#pragma once

#include "CCArmatureData.h"
#include "CCBaseData.h"
#include "CCDisplayData.h"
#include "CCMovementData.h"
#include "CCTextureData.h"
