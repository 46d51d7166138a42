// The input names the desktop window can send (see input_bindings.h): a key
// by its SDL name without spaces or by its one character, a pad button as
// "pad:<button>", a stick half as "pad:leftx-" and a trigger as
// "pad:righttrigger". A bindings file naming anything else binds nothing.
#pragma once

#include <string_view>

namespace ps {

bool KnownInputName(std::string_view name);

// A key of the desktop's keyboard (not a pad input): what a script may
// press, through the same bindings as the window's keys.
bool KnownKeyName(std::string_view name);

}  // namespace ps
