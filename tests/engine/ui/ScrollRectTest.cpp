#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTest.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace {

using Engine::GameObject;
using Engine::PointerInput;
using Engine::Vector2;

// A masked view of 600 x 800 pixels centred on the 1080 x 1920 screen (scale 1), scrolling a
// content of 600 x 2000 anchored to its top that holds a column of ten 200-pixel cells, and a
// button behind the view.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() : canvas(MakeCanvas()) {
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Button(MakeElement("Behind", canvas.gameObject(), {0, 0}, {1, 1}), "Behind");
        auto& view = MakeElement("View", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {-300, -400}, {300, 400});
        view.gameObject().AddComponent<Engine::Image>();
        view.gameObject().AddComponent<Engine::RectMask>();
        scroll = &view.gameObject().AddComponent<Engine::ScrollRect>();
        content = &MakeElement("Content", view.gameObject(), {0, 1}, {1, 1}, {0, -2000}, {0, 0});
        content->m_pivot = {0.5f, 1};
        content->m_anchoredPosition = {0, 0};
        scroll->m_content = content;
        for (int i = 0; i < 10; ++i)
            cells[i] =
                &Button(MakeElement("Cell" + std::to_string(i), content->gameObject(), {0, 1},
                                    {1, 1}, {0, -200.0f * (i + 1)}, {0, -200.0f * i}),
                        "Cell" + std::to_string(i));
    }

    Engine::Button& Button(Engine::RectTransform& rect, const std::string& name) {
        rect.gameObject().AddComponent<Engine::Image>();
        auto& button = rect.gameObject().AddComponent<Engine::Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void Drag(Vector2 from, Vector2 to) {
        PointerInput::Down(0, from);
        Step();
        PointerInput::Move(0, to);
        Step();
        PointerInput::Up(0, to);
        Step();
    }

    float Scrolled() const { return content->m_anchoredPosition.y; }

    Engine::Canvas& canvas;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::Button* cells[10] = {};
    std::vector<std::string> clicks;
};

// The view's top edge is at y = 1360, its bottom at 560; cell 0 starts at the top.
TEST_F(ScrollRectTest, DragsScrollTheContentWithinItsBoundsAndClickNothing) {
    const struct {
        float drag;      // pixels up
        float scrolled;  // where the content is afterwards
    } steps[] = {
        {300, 300},    // cell 0 partly out at the top
        {-500, 0},     // cannot pull the top below the view's top
        {5000, 1200},  // the last cell's bottom stays at the view's bottom
        {-250.5f, 949.5f},
    };
    for (const auto& s : steps) {
        Drag({540, 900}, {540, 900 + s.drag});
        EXPECT_FLOAT_EQ(Scrolled(), s.scrolled) << s.drag;
    }
    EXPECT_TRUE(clicks.empty()) << clicks.front();

    // A tap, or a press that moves less than the threshold, still clicks its cell.
    Drag({540, 900}, {540, 900 + Engine::EventSystem::kDragThreshold - 1});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScrollRectTest, AContentSmallerThanTheViewKeepsToItsTop) {
    content->SetOffsetMin({0, -500});
    Drag({540, 1000}, {540, 1300});
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    Drag({540, 1000}, {540, 700});
    EXPECT_FLOAT_EQ(Scrolled(), 0);

    // Scrolling is per direction: a horizontal drag moves nothing unless asked.
    content->SetOffsetMin({0, -2000});
    content->SetOffsetMax({600, 0});  // 1200 wide, twice the view
    Drag({540, 1000}, {240, 1000});
    EXPECT_FLOAT_EQ(content->m_anchoredPosition.x, 300);  // its centre, unmoved
    scroll->m_horizontal = true;
    Drag({540, 1000}, {240, 1000});
    EXPECT_FLOAT_EQ(content->m_anchoredPosition.x, 0);
    Drag({540, 1000}, {1040, 1000});
    EXPECT_FLOAT_EQ(content->m_anchoredPosition.x, 300);  // its left edge at the view's left
}

// Masked cells are drawn only inside the view, and outside it the pointer reaches what is
// behind them.
TEST_F(ScrollRectTest, TheMaskClipsDrawingAndHitsToTheView) {
    Drag({540, 900}, {540, 1000});  // cell 0 now spans 1260..1460: 100 pixels out at the top
    Engine::RenderQueue queue;
    canvas.Submit(queue, nullptr);
    auto top = [&](const Engine::Button* cell) {
        const auto items = queue.ItemsFrom(cell->gameObject().GetComponent<Engine::Image>()->Id());
        float high = -1;
        for (const auto* item : items)
            for (const auto& v : queue.VerticesOf(*item)) high = std::max(high, v.position.y);
        return std::pair{items.size(), high};
    };
    EXPECT_EQ(top(cells[0]), (std::pair<size_t, float>{1, 1360}));  // cut at the view's top
    EXPECT_EQ(top(cells[3]), (std::pair<size_t, float>{1, 860}));   // wholly inside
    EXPECT_EQ(top(cells[5]).first, 0u);                             // wholly below the view
    const auto items = queue.ItemsFrom(cells[0]->gameObject().GetComponent<Engine::Image>()->Id());
    for (const auto& v : queue.VerticesOf(*items[0])) {
        EXPECT_GE(v.position.y, 1260);
        EXPECT_GE(v.position.x, 240);
        EXPECT_LE(v.position.x, 840);
    }

    clicks.clear();
    PointerInput::Down(0, {540, 1400});  // on cell 0's hidden part
    PointerInput::Up(0, {540, 1400});
    PointerInput::Down(0, {540, 1300});  // on its shown part
    PointerInput::Up(0, {540, 1300});
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Behind", "Cell0"}));
}

}  // namespace
