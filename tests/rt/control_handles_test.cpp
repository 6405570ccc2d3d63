// Handles to the controls of a window that comes and goes, and lists filled in one go.
#include <gtest/gtest.h>

#include "rt/error.hpp"
#include "rt/runtime.hpp"
#include "support/scripted.hpp"

namespace {

rt::FormDef popupDef() {
    rt::FormDef d;
    d.name = "POPUP";
    d.outerWidth = 300;
    d.outerHeight = 200;
    rt::ControlDef field;
    field.name = "EDIT1";
    field.kind = rt::Kind::Edit;
    rt::ControlDef list;
    list.name = "LIST1";
    list.kind = rt::Kind::ListBox;
    d.controls = {field, list};
    return d;
}

// Counts what the view would be told.
struct CountingView : rt::ViewHooks {
    void formCreated(rt::Form&) override {}
    void formDestroyed(rt::Form&) override {}
    void formChanged(rt::Form&, rt::Aspect) override {}
    void controlChanged(rt::Control&, rt::Aspect aspect) override {
        if (aspect == rt::Aspect::Items) ++itemUpdates;
    }
    int itemUpdates = 0;
};

struct Handles : ::testing::Test {
    testing_support::ScriptedServices svc;
    CountingView view;  // outlives the run-time, which tells it of the windows it closes
    rt::Runtime rt{svc.services(), "QVTEST"};
    rt::FormDef def = popupDef();
    Handles() { rt.addFormDef(def); }
};

TEST_F(Handles, AHandleSaysGoneOnceItsWindowClosesAndNeverReachesIt) {
    rt::Form* form = &rt.createWindow("POPUP");
    rt::ControlRef field(form->control("edit1"));
    rt::ControlRef unbound;
    EXPECT_FALSE(field.gone());
    EXPECT_TRUE(unbound.gone());
    field->setText("kept");
    EXPECT_EQ(form->control("EDIT1").text(), "kept");

    rt.destroyWindow(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_TRUE(field.gone());
    for (const rt::ControlRef* ref : {&field, &unbound}) {
        try {
            (*ref)->setText("never");
            ADD_FAILURE() << "a gone control was reached";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, rt::err::DeadObject);
        }
    }
    // A window holder empties itself when the window closes, whoever closed it.
    rt::FormRef holder = rt.createWindow("POPUP");
    rt::Form* same = holder;
    ASSERT_NE(same, nullptr);
    rt.destroyWindow(same);
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_FALSE(rt.alive(holder));
    try {
        holder->show(true);
        ADD_FAILURE() << "a closed window was reached";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::DeadObject);
    }
    rt.destroyWindow(holder);  // closing an empty holder does nothing

    // A new window of the same definition is a new window: the old handle stays gone.
    rt::Form& again = rt.createWindow("POPUP");
    EXPECT_TRUE(field.gone());
    EXPECT_FALSE(rt::ControlRef(again.control("EDIT1")).gone());
}

TEST_F(Handles, ManyLinesReachTheViewAsOneUpdate) {
    rt.setView(&view);
    rt::Form& form = rt.createWindow("POPUP");
    rt::Control& list = form.control("LIST1");
    list.addItem("old");
    list.setSelection(0);
    const int before = view.itemUpdates;
    const std::uint64_t generation = list.itemsGeneration();

    std::vector<rt::Bytes> lines;
    for (int i = 0; i < 10000; ++i) lines.push_back("line " + std::to_string(i));
    list.setItems(lines);
    EXPECT_EQ(view.itemUpdates - before, 1);
    EXPECT_EQ(list.itemCount(), 10000);
    EXPECT_EQ(list.item(0), "line 0");
    EXPECT_EQ(list.item(9999), "line 9999");
    EXPECT_EQ(list.selection(), -1);
    EXPECT_NE(list.itemsGeneration(), generation);

    // One more line is one more update of the same list; emptying it is a new list again.
    const std::uint64_t filled = list.itemsGeneration();
    list.addItem("line 10000");
    EXPECT_EQ(list.itemsGeneration(), filled);
    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_NE(list.itemsGeneration(), filled);
}

}  // namespace
