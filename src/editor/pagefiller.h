#pragma once

class FieldBindings;
class PageLayout;
class Protocol;
class QWidget;

namespace Ui {
class WidgetMarkerEdit;
}

// Brings up the page of a data-list row and fills it from the profile: the lists that some
// pages fill before their fields, what the page shows of itself (pagelayout.h), then the
// fields (fieldbindings.h). It only shows the profile: the caller keeps the widgets' edits from
// being recorded meanwhile.
class PageFiller
{
public:
    PageFiller(Ui::WidgetMarkerEdit &ui, const FieldBindings &bindings, const PageLayout &layout);

    // Brings up the page of m as m has it; false when m has no page (the add row).
    bool Show(int m) const;
    // Fills the lists of m's page and lays it out from the profile, so that a range it sets
    // holds for the values that Fill then puts in.
    void LayOut(const Protocol &profile, int m) const;
    // Sets the fields of m's page; any value without a page fills nothing.
    void Fill(const Protocol &profile, int m) const;
    QWidget *CurrentPage() const;

private:
    void RefillDisplayLists(const Protocol &profile) const;
    void RefillReactionTimeouts(int m) const;

    Ui::WidgetMarkerEdit &m_ui;
    const FieldBindings &m_bindings;
    const PageLayout &m_layout;
};
