#pragma once
// The item editor's links for tests: each step a test wants to see is a function it sets; an
// unset one does nothing.
#include "core/editor/ItemEditor.h"

#include <functional>

struct HookedEditorLinks : ItemEditorLinks {
    std::function<void()> render; // renderText
    std::function<void()> firstLine; // applyFirstLine
    std::function<void()> secondLine; // applySecondLine
    std::function<void(const QString& message)> error; // showError
    std::function<void(ProgramList list)> brightness; // reloadBrightness

    void renderText() override { call(render); }
    void applyFirstLine() override { call(firstLine); }
    void applySecondLine() override { call(secondLine); }
    void showError(const QString& message) override
    {
        if (error)
            error(message);
    }
    void reloadBrightness(ProgramList list) override
    {
        if (brightness)
            brightness(list);
    }

private:
    static void call(const std::function<void()>& step)
    {
        if (step)
            step();
    }
};
