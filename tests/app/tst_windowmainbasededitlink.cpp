#include "basededitfixture.h"

// The edits of a based-on profile on its "Protocol data" page (name and link) survive a save
// and a reopen.
class TestWindowMainBasedEditLink : public QObject, private BasedSaveFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitBasedSave(); }
    void init() { OpenSettings()->clear(); }
    void editSurvivesSaveAndReopen_data() { AddEditRows({MarkerProtocolData}); }
    void editSurvivesSaveAndReopen() { EditSurvivesSaveAndReopen(); }
};

QTEST_MAIN(TestWindowMainBasedEditLink)
#include "tst_windowmainbasededitlink.moc"
