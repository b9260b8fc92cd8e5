// A dictionary of texts: the object of the package's result notifications and an entry of the
// saved-account lists.
#pragma once

#include <map>
#include <string>

using OVDictionary = std::map<std::string, std::string>;
