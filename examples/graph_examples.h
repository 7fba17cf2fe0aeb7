// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worked examples that drive the grid/graph window's line graph and output panel.

#include "examples/example_steps.h"

namespace kaldrix::examples {

Script FiveOutdoorConditions();   // "5 &OA conditions, vs 1 SA"
Script ComplexProcess();          // "&Complex Process ( local CFM )"
Script GraphDewpointBandwidth();  // "&Graph Dewpoint bandwidth"
Script GraphDewpointVsDb();       // "G&raph Dewpoint vs DB"
Script GraphEnthalpyVsRh();       // "Gr&aph Enthalpy vs RH"
Script GraphVariableVolume();     // "Graph &BTUs, DB, WB, Variable Volume"
Script FirstThreeGraphsTiled();   // "Run first &3 graphs and tile"
Script SpeedTest();               // "Speed &Test"

// The report's title line: the program and its version.
QString SpeedTestTitle();

// The heading example 3 puts above the reports it collected on the clipboard.
QString ComplexProcessReportHeading();

}  // namespace kaldrix::examples
