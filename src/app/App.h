#pragma once

namespace vorple::app {

// The whole program: parse the command line, set up services, run.
int Main(int argc, char** argv);

}  // namespace vorple::app
