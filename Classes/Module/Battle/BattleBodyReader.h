// The text of a handed-over call's arguments, for the battle manager's record of hand-overs.
#pragma once

#include <initializer_list>
#include <string>

// The arguments of a handed-over call as text: numbers joined by ",", whole numbers without a
// fraction ("3,-1,0.5").
std::string formatCallArgs(std::initializer_list<double> values);
