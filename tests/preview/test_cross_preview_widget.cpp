/*
 * Checks that the widget, once linked by showEngine, shows the engine's picture and follows later
 * drawing without being linked again.
 */
#include "core/Clock.h"
#include "preview/CrossPreviewEngine.h"
#include "preview/widgets/CrossPreview.h"

#include <gtest/gtest.h>

TEST(CrossPreviewWidget, ShowsTheEnginePicture)
{
    ProgramData program;
    const FixedClock clock;
    PreviewServices services;
    services.program = &program;
    services.clock = &clock;
    services.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
    CrossPreviewEngine engine(services);
    CrossPreview widget;
    EXPECT_EQ(widget.objectName(), "Image11");
    EXPECT_EQ(widget.size(), QSize(192, 192));

    widget.showEngine(engine);
    engine.ClearCrossPreview();
    EXPECT_EQ(widget.image(), engine.image());
    EXPECT_EQ(widget.grab().toImage().pixel(0, 0), qRgb(255, 255, 255)); // a corner block

    program.InverseDisplay = 1;
    // With InverseDisplay set and the pattern off, every arm dot is lit. Pixel 66,1 is the centre
    // of column 16, row 0.
    engine.DrawCrossMask(false); // the arms light up
    EXPECT_EQ(widget.image(), engine.image());
    EXPECT_EQ(widget.grab().toImage().pixel(4 * 16 + 2, 1), qRgb(0, 255, 0));
}
