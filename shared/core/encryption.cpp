#include "encryption.h"
