#pragma once
// The test binding table, small panels that record their hooks, and a world on the UI fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/testing/World.h"
#include "ui/core/UIManger.h"

namespace TestUI {

// Hook calls of every test panel, "PanelA.BeforeShow" and so on.
std::vector<std::string>& Log();

class RecordingPanel : public BrindleUI::UIPanel {
public:
    int staticTextLoads = 0;
    int initializations = 0;
    std::string Tag() const;

protected:
    void OnInitialize() override { ++initializations; }
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void OnShowing() override;
    void AfterShow() override;
    void OnShowDone() override;
    void BeforeHide() override;
    void OnHiding() override;
    void AfterHide() override;
    void OnHideDone() override;
};

class PanelA : public RecordingPanel {};
class PanelB : public RecordingPanel {};
class PanelM1 : public RecordingPanel {};
class PanelM2 : public RecordingPanel {};
class PanelTop : public RecordingPanel {};
class NoViewPanel : public RecordingPanel {};
class NoCanvasPanel : public RecordingPanel {};

class ItemScript : public BrindleUI::UIComponent {
protected:
    void OnInitialize() override {}
};

// Opens PanelB from inside PanelA's BeforeHide: a hook that changes the tables being walked.
class ChainPanel : public RecordingPanel {
protected:
    void BeforeHide() override;
};

// A world on the UI fixture catalog (or another catalog of that folder).
class UIWorld {
public:
    explicit UIWorld(const std::string& catalog = "catalog.json");
    ~UIWorld();
    vessa::testing::World world;
};

}  // namespace TestUI
