// What a person waits for when a password is checked, at today's 600,000 rounds: one check
// against the same rounds through the crypto library's own PBKDF2, a login at the register, and
// the drawer's password prompt, which tries every manager (five here, and root).
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "app/Secrets.h"
#include "platform/EditField.h"
#include "register/WindowPassword.h"

namespace {

constexpr int kManagers = 5;

void BM_PasswordCheck(benchmark::State& state) {
    const QString stored = Secrets::passwordHash("907182");
    for (auto _ : state)
        if (!Secrets::passwordMatches("907182", stored))
            state.SkipWithError("the password does not match");
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryPasswordCheck(benchmark::State& state) {
    const QByteArray password = "907182";
    const QByteArray salt(16, '\x5a');
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          Secrets::PasswordIterations, EVP_sha256(), sizeof key, key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_LibraryPasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// A started application with five managers ("manager1" to "manager5", IDs 2 to 6) beside root.
struct ShopWithManagers : StartedApp {
    ShopWithManagers() {
        for (int i = 1; i <= kManagers; ++i)
            db().sqlExecute("insert into User (ID, FirstName, LastName, Login, Pwd, AccessLevel, deleted) "
                            "values (?, 'M', ?, ?, ?, 1, 0)",
                            {i + 1, QString::number(i), "manager" + QString::number(i),
                             Secrets::passwordHash("pw-manager" + QString::number(i))});
        db().commit();
        // The start's root password reset, stored before the first check.
        app->storeRootPassword();
    }
};

// A manager's login at the register, by name and password as typed (the logout between two is
// not timed).
void BM_Login(benchmark::State& state) {
    ShopWithManagers shop;
    PosWindow* pos = PosWindow::instance();
    pos->Event_Open();
    for (auto _ : state) {
        pos->control<platform::EditField>("EditFieldLogin")->setText("manager3");
        pos->control<platform::EditField>("EditFieldPwd")->setText("pw-manager3");
        pos->login();
        state.PauseTiming();
        if (!ModAppProperties::isPosLogin) {
            state.SkipWithError("the login failed");
            break;
        }
        pos->logout();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawer's prompt confirmed with the last manager's password and with a wrong one: every
// manager's hash is checked either way.
void drawerPrompt(benchmark::State& state, const char* typed, bool valid) {
    ShopWithManagers shop;
    WindowPassword* prompt = WindowPassword::instance();
    for (auto _ : state) {
        prompt->findChild<QLineEdit*>()->setText(typed);
        prompt->pbOk_Action();
        if (prompt->validPassword != valid)
            state.SkipWithError("the prompt answered wrongly");
    }
    WindowPassword::destroyInstance();
}
BENCHMARK_CAPTURE(drawerPrompt, LastManager, "pw-manager5", true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(drawerPrompt, WrongPassword, "not-a-password", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] { PosWindow::destroyInstance(); });
}
