// Text helpers and the atlas cells that markup and scripts use.
#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "SCString.h"

// The byte index of the first occurrence of part; -1 when either is null or empty or it does
// not occur.
int strIndexOf(const char* text, const char* part);
// Appends the pieces of text cut at separator: one leading separator is skipped, empty pieces
// between two count, nothing follows a trailing one. out is not cleared.
void splitString(const char* text, const char* separator, std::vector<VIZeridu::SCString>& out);
// The first n bytes; "" for null or n <= 0.
VIZeridu::SCString cutDownText(int n, const char* text);
// Wraps the script recall text into lines of n columns ("_" and the colour code in force end
// each line); a character of three bytes takes a column, two one-byte ones share one once a
// wide character has been seen.
void setStringLine(int n);
std::string wrapStringLines(const std::string& text, int n);
int convertInt(int v);

// The cell of a chat icon strip that a markup link value shows.
int getChatIconIndex(int v);
core2d::CCRect getItemTypeImage(int, int& id);
core2d::CCRect getSkillTypeImage(int skill, int& id);
// Cell index of an atlas row, in points; the id's last four digits give the cell size.
core2d::CCRect ImagePointer(int id, int index);
