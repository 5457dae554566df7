/*
 * Resolves the data locations, runs the application on them and returns its exit code to the
 * system.
 */
#include "core/base/datadirectory.h"
#include "ui/program/programentry.h"

int main(int argc, char** argv) { return vbl::ui::RunApplication(argc, argv, vbl::ResolveDataLocations()); }
