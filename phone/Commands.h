#pragma once

// The commands of the phone program. Each gets as many arguments as its usage allows, and throws when it fails.

#include "phone/Arguments.h"

namespace commands {

void Start(Arguments arguments);
void Tap(Arguments arguments);
void Drag(Arguments arguments);
void Key(Arguments arguments);
void Type(Arguments arguments);
void Choose(Arguments arguments);
void Front(Arguments arguments);
void Screenshot(Arguments arguments);
void Registry(Arguments arguments);
void Stop(Arguments arguments);

}  // namespace commands
