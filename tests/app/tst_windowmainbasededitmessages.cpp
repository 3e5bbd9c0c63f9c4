#include "basededitfixture.h"

// The edits of a based-on profile on its advertising-text, lost-connection and zero-result pages
// survive a save and a reopen.
class TestWindowMainBasedEditMessages : public QObject, private BasedSaveFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitBasedSave(); }
    void init() { OpenSettings()->clear(); }
    void editSurvivesSaveAndReopen_data()
    {
        AddEditRows({MarkerAdvertisingText, MarkerNoCommunication, MarkerResultZero});
    }
    void editSurvivesSaveAndReopen() { EditSurvivesSaveAndReopen(); }
};

QTEST_MAIN(TestWindowMainBasedEditMessages)
#include "tst_windowmainbasededitmessages.moc"
