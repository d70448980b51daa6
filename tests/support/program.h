#pragma once

// The whole program with its real windows, made as start-up makes them, in a
// fresh report directory, with doubles for the boxes, the mouse pointer and
// modal runs.

#include "app/programwindows.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

struct Program
{
    TempWorkDir dir;
    RecordingBoxes boxes;
    RecordingPointer pointer;
    RecordingModalRunner runner;
    ProgramWindows windows;

    Program()
    {
        windows.quitProgram = [] {
        };
        windows.createWindows();
    }

    ReportContext &context() { return windows.context(); }
    ReportRegistry &reports() { return windows.reports(); }
};
