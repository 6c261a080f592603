/*
 * Turns navigation requests into runs of the PaPaGo program, with an AppRun command as the
 * parameters. The program's path is read from the registry once, when the object is made, and
 * launching, navigating and showing a view all end in RunModule. Success there means only that the
 * process could be started: nothing waits for the program or asks what became of the command.
 */
#include "navplugins/common/NavigatorBase.h"
#include "platform/base/Format.h"
#include "platform/base/Processes.h"
#include "platform/base/Registry.h"

namespace {

constexpr WCHAR kKey[] = u"Software\\Apps\\PaPaGO VR-ONE";

/// PaPaGo is told everything by being run again: the instance that is running takes the parameters.
class CPaPaGoNavigator final : public CNavigatorBase {
public:
    CPaPaGoNavigator() : CNavigatorBase(u"PaPaGo", u"PaPaGOR17Class") {}

    NavResult Launch(BOOL bForeground) override { return bForeground ? RunModule() : RunModule(u"AppRunEZmode"); }

    NavResult NavigateTo(const NavPoint* point) override {
        if (!IsOnEarth(point))
            return NAV_INVALIDARG;
        // Longitude goes first. The point -70.648274, -33.456944 gives "AppRunNaviTo -70648274
        // -33456944 ", whose last space stays because the name after it is empty.
        return RunModule(
            Format(u"AppRunNaviTo %d %d %s", Millionths(point->longitude), Millionths(point->latitude), u""));
    }

    NavResult ShowView(int nView) override {
        switch (nView) {
        case NAV_VIEW_HOME:
            return RunModule(u"AppRunHome");
        case NAV_VIEW_FAVORITES:
            return RunModule(u"AppRunMyPoi");
        case NAV_VIEW_RECENT:
            return RunModule(u"AppRunRecent");
        case NAV_VIEW_MAINMENU:
            // An empty string is still a parameter and arrives as an empty argument, while the
            // default below passes none at all.
            return RunModule(u"");
        case NAV_VIEW_FINDADDRESS:
            return RunModule(u"AppRunFindRoad");
        default:
            return RunModule();
        }
    }

    BOOL IsInstalled() override { return IsRegisteredAsInstalled(kKey); }

private:
    NavResult RunModule(std::optional<std::u16string> parameters = std::nullopt) const {
        // Without a ModuleName value there is no path, and the check in front keeps the empty
        // optional from being read.
        return ResultOf(m_program && ShellExecuteEx({.lpFile = *m_program, .lpParameters = std::move(parameters)}));
    }

    std::optional<std::u16string> m_program = RegistryGetString(HKEY_LOCAL_MACHINE, kKey, u"ModuleName");
};

}  // namespace

std::unique_ptr<IQuartzelNavigator> MakeNavigator() {
    return std::make_unique<CPaPaGoNavigator>();
}
