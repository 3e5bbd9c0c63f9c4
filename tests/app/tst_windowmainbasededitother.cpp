#include "basededitfixture.h"

// The edits of a based-on profile on its "Other settings" page survive a save and a reopen.
class TestWindowMainBasedEditOther : public QObject, private BasedSaveFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitBasedSave(); }
    void init() { OpenSettings()->clear(); }
    void editSurvivesSaveAndReopen_data() { AddEditRows({MarkerOtherSettings}); }
    void editSurvivesSaveAndReopen() { EditSurvivesSaveAndReopen(); }
};

QTEST_MAIN(TestWindowMainBasedEditOther)
#include "tst_windowmainbasededitother.moc"
