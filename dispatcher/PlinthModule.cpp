// The module file of the Plinth library: its two exports and the attach and detach steps.
#include "addon/host/AddOnModule.h"
#include "dispatcher/PlinthEntries.h"

ADDON_MODULE_EXPORTS(PlinthBodies)
