#include "expect.h"

#include <gtest/gtest.h>
