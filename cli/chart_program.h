// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart command's own program, kaldrix-cli-chart: the command line built with the chart's
// drawing, which needs Qt's GUI libraries (QtGui, QtSvg and what they load). kaldrix-cli runs it
// in its own place for `chart`, so that every other command starts on QtCore alone.

#include <string>

namespace kaldrix::cli {

// Where it is: beside the running program (a build folder), or where the installation puts it
// relative to the running program (its libexec folder). Empty when it is in neither place.
std::string ChartProgram();

// Runs it in this process's place with these arguments (argv[0] is replaced by its path).
// Returns only when that fails, with the reason.
std::string RunChartProgram(char* argv[]);

}  // namespace kaldrix::cli
