// The editor's tile palette lays itself out from the tile list: a short list fills its two
// rows with no pager, a longer one, the catalogue's, turns over in pages that fit the smallest
// screen, with pictures a finger can pick there; on a phone every control of the bars takes a
// finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "course/TileCatalogue.h"
#include "editor/CourseCreator.h"
#include "editor/TilePalette.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widget.h"
#include "scenes/CourseEditorScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
           inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
}

class EditorPalette : public ::testing::Test {
  protected:
    explicit EditorPalette(test::ScreenSize size = {360, 640}) : t(test::Sized(size)) {}

    void Open(std::vector<std::string> pictures) {
        t.Load(CourseEditorScene::kName,
               [pictures](Scene& scene) { CourseEditorScene::BuildWithTiles(scene, pictures); });
        t.Step();
        creator = t.scene().FindObjectOfType<CourseCreator>();
        creator->CreateNewCourse();
        t.Step();
    }
    // The tiles whose buttons show, by index.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < creator->tileButtons.size(); ++i) {
            if (creator->tileButtons[i]->gameObject()->activeInHierarchy()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    // The shown buttons and the pager lie inside the bottom bar, each clear of the others.
    void ExpectClearOfEachOther() {
        std::vector<Widget*> widgets;
        for (int i : Shown()) {
            widgets.push_back(creator->tileButtons[static_cast<std::size_t>(i)]);
        }
        for (const char* name : {"PreviousTiles", "NextTiles"}) {
            if (GameObject* pager = t.scene().Find(name)) {
                widgets.push_back(pager->GetComponent<Button>());
            }
        }
        UiRect bar = t.scene().Find("BottomBar")->GetComponent<RectTransform>()->screenRect();
        for (std::size_t a = 0; a < widgets.size(); ++a) {
            UiRect rect = widgets[a]->screenRect();
            EXPECT_TRUE(Inside(rect, bar)) << widgets[a]->gameObject()->name();
            for (std::size_t b = a + 1; b < widgets.size(); ++b) {
                EXPECT_FALSE(Overlap(rect, widgets[b]->screenRect()))
                    << widgets[a]->gameObject()->name() << " on "
                    << widgets[b]->gameObject()->name();
            }
        }
    }
    void Tap(Widget* widget) {
        for (auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            InputEvent event;
            event.kind = kind;
            event.position = widget->screenRect().center();
            t.engine().input().Push(event);
            t.Step();
        }
    }
    std::vector<int> Range(int from, int to) const {
        std::vector<int> tiles;
        for (int i = from; i < to; ++i) {
            tiles.push_back(i);
        }
        return tiles;
    }

    test::TestEngine t;
    CourseCreator* creator = nullptr;
};

TEST_F(EditorPalette, AShortListFillsOnePageWithoutAPager) {
    std::vector<std::string> pictures;
    for (int n = 1; n <= TilePalette::kColumns * TilePalette::kRows; ++n) {
        pictures.push_back("Course_" + std::to_string(n));
    }
    Open(pictures);
    EXPECT_EQ(Shown(), Range(0, static_cast<int>(pictures.size())));
    EXPECT_EQ(t.scene().Find("NextTiles"), nullptr);
    ExpectClearOfEachOther();
}

// At 360 x 640 every picture of the catalogue is at least 40 px each way, on whichever page.
TEST_F(EditorPalette, TheCataloguesPicturesAreAFingerWideOnTheSmallestScreen) {
    std::vector<std::string> pictures;
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        pictures.emplace_back(row.picture);
    }
    Open(pictures);
    auto* palette = t.scene().FindObjectOfType<TilePalette>();
    ASSERT_EQ(palette->pages(), TilePalette::Pages(TileCatalogue::kCount));
    std::vector<int> seen;
    for (int page = 0; page < palette->pages(); ++page) {
        palette->ShowPage(page);
        t.Step();
        ExpectClearOfEachOther();
        for (int i : Shown()) {
            UiRect rect = creator->tileButtons[static_cast<std::size_t>(i)]->screenRect();
            EXPECT_GE(rect.width, 40.0f) << "tile " << i + 1;
            EXPECT_GE(rect.height, 40.0f) << "tile " << i + 1;
            seen.push_back(i);
        }
    }
    EXPECT_EQ(seen, Range(0, TileCatalogue::kCount)) << "every tile on some page, once";
}

// A phone 390 CSS px wide (390 x 844) shows the portrait play area 390 x 693: neighbouring
// pictures stand at least 44 px apart, a finger's comfortable target.
class EditorPaletteOnAPhone : public EditorPalette {
  protected:
    EditorPaletteOnAPhone() : EditorPalette({390, 693}) {}
};

TEST_F(EditorPaletteOnAPhone, NeighbouringPicturesAreAFingerApart) {
    std::vector<std::string> pictures;
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        pictures.emplace_back(row.picture);
    }
    Open(pictures);
    std::vector<int> shown = Shown();
    ASSERT_GE(shown.size(), 2u);
    Vector2 first = creator->tileButtons[static_cast<std::size_t>(shown[0])]->screenRect().center();
    float across = 1e9f;
    float down = 1e9f;
    for (std::size_t k = 1; k < shown.size(); ++k) {
        Vector2 at =
            creator->tileButtons[static_cast<std::size_t>(shown[k])]->screenRect().center();
        if (std::abs(at.y - first.y) < 1.0f) {
            across = std::min(across, std::abs(at.x - first.x));
        } else {
            down = std::min(down, std::abs(at.y - first.y));
        }
    }
    EXPECT_GE(across, 44.0f);
    EXPECT_GE(down, 44.0f);
}

// There every control of the bars and the menus is at least 44 px each way: the hole buttons
// and their pager, the tools, the tiles, SAVE, the two fields, the menus' buttons and lists.
class EditorOnAPhone : public EditorPaletteOnAPhone {
  protected:
    // The active controls under `root`, each checked; how many there were.
    int ExpectFingerWide(const char* root) {
        const Transform* under = &t.scene().Find(root)->transform();
        int checked = 0;
        for (const auto& object : t.scene().objects()) {
            Widget* widget = object->GetComponent<Button>();
            if (!widget) {
                widget = object->GetComponent<InputField>();
            }
            if (!widget) {
                widget = object->GetComponent<Dropdown>();
            }
            if (!widget || !object->activeInHierarchy() || !object->transform().IsChildOf(under)) {
                continue;
            }
            UiRect rect = widget->screenRect();
            EXPECT_GE(rect.width, 44.0f) << root << " " << object->name();
            EXPECT_GE(rect.height, 44.0f) << root << " " << object->name();
            ++checked;
        }
        return checked;
    }
};

TEST_F(EditorOnAPhone, EveryControlIsAFingerWide) {
    std::vector<std::string> pictures;
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        pictures.emplace_back(row.picture);
    }
    Open(pictures);
    EXPECT_GE(ExpectFingerWide("TopBar"), 6 + 2 + 3) << "holes, pager, SAVE and the fields";
    EXPECT_GE(ExpectFingerWide("BottomBar"), 8 + 12 + 2) << "tools, tiles, pager";
    creator->OpenMenu();
    t.Step();
    EXPECT_GE(ExpectFingerWide("NewCourseMenu"), 5);
    creator->GoToLoadCourseMenu();
    t.Step();
    EXPECT_GE(ExpectFingerWide("LoadCourseMenu"), 1 + 2 + 1) << "a course, the pager, BACK";
}

TEST_F(EditorPalette, ThirtyTilesTurnOverInPagesThatFitTheSmallestScreen) {
    std::vector<std::string> pictures;
    for (int n = 1; n <= 30; ++n) {
        pictures.push_back("Course_" + std::to_string(n));
    }
    Open(pictures);
    auto* next = t.scene().Find("NextTiles")->GetComponent<Button>();
    auto* previous = t.scene().Find("PreviousTiles")->GetComponent<Button>();
    EXPECT_EQ(Shown(), Range(0, 12));
    ExpectClearOfEachOther();

    Tap(next);
    Tap(next);
    EXPECT_EQ(Shown(), Range(24, 30));
    ExpectClearOfEachOther();
    Tap(creator->tileButtons[29]);
    EXPECT_EQ(creator->curTile, "Course_30");

    Tap(previous);
    EXPECT_EQ(Shown(), Range(12, 24));
}

}  // namespace
}  // namespace df
