// The registers that every software interrupt of the .COM goes through.
#include "platform/bios/bios.h"

bios_registers bios_call_registers;
