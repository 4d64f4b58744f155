#include "mdiniadv.h"
