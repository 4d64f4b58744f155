#include "questionset.h"
