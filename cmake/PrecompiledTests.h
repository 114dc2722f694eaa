// The tests' own precompiled headers: the program's, with the test frameworks.
#pragma once

#include "Precompiled.h"

#include <QTest>
#include <gtest/gtest.h>
