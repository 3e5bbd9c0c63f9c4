#include "basededitfixture.h"

// The edits of a based-on profile on its "Display settings" page survive a save and a reopen.
class TestWindowMainBasedEditDisplay : public QObject, private BasedSaveFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitBasedSave(); }
    void init() { OpenSettings()->clear(); }
    void editSurvivesSaveAndReopen_data() { AddEditRows({MarkerDisplaySettings}); }
    void editSurvivesSaveAndReopen() { EditSurvivesSaveAndReopen(); }
};

QTEST_MAIN(TestWindowMainBasedEditDisplay)
#include "tst_windowmainbasededitdisplay.moc"
