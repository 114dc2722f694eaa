// PBKDF2 made here against the crypto library's own, and the database file opened through it.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Database.h"
#include "platform/KeyDerivation.h"

using platform::KdfHash;

namespace {

QByteArray libraryPbkdf2(KdfHash hash, const QByteArray& password, const QByteArray& salt, int iterations,
                         int length) {
    QByteArray out(length, '\0');
    const EVP_MD* md = hash == KdfHash::Sha1 ? EVP_sha1() : EVP_sha256();
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                                iterations, md, length, reinterpret_cast<unsigned char*>(out.data())),
              1);
    return out;
}

// A new file at the path under the key (plain without one) holding table T with one row; whether
// its open stretched the key here.
bool makeFile(const QString& path, const QByteArray& key) {
    platform::Database made;
    made.setDatabaseFile(path);
    made.setEncryptionKey(key);
    EXPECT_TRUE(made.createDatabaseFile());
    made.sqlExecute("create table T (name varchar)");
    made.sqlExecute("insert into T values ('Åsa')");
    made.commit();
    EXPECT_FALSE(made.error());
    return made.keyDerivedHere();
}

TEST(KeyDerivation, MatchesTheCryptoLibrary) {
    const QByteArray longPassword(200, 'k');
    const struct {
        const char* what;
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
    } cases[] = {
        {"one round, one block", "password", "salt", 1, 20},
        {"the database file's key: two blocks, the second cut", "@7E3C52B846DF", QByteArray(16, '\xbb'), 64000, 32},
        {"a password longer than the hash's block", longPassword, "salt", 3, 32},
        {"a password exactly one block long", QByteArray(64, 'p'), "salt", 2, 32},
        {"the empty password and salt", "", "", 2, 16},
        {"bytes of other alphabets and zero bytes", QString("Kassa-ключ-鍵").toUtf8() + QByteArray("\0x", 2),
         QByteArray("sa\0lt", 5), 5, 45},
    };
    for (KdfHash hash : {KdfHash::Sha1, KdfHash::Sha256})
        for (const auto& c : cases)
            EXPECT_EQ(platform::pbkdf2(hash, c.password, c.salt, c.iterations, c.length).toHex(),
                      libraryPbkdf2(hash, c.password, c.salt, c.iterations, c.length).toHex())
                << c.what << (hash == KdfHash::Sha1 ? " (SHA-1)" : " (SHA-256)");
    // The published vectors, in case both went wrong alike.
    EXPECT_EQ(platform::pbkdf2(KdfHash::Sha1, "password", "salt", 4096, 20).toHex(),
              "4b007901b765489abead49d926f721d065a429c1");
    EXPECT_EQ(platform::pbkdf2(KdfHash::Sha256, "passwd", "salt", 1, 16).toHex(), "55ac046e56e3089fec1691c22544b605");
    EXPECT_TRUE(platform::pbkdf2(KdfHash::Sha256, "x", "salt", 0, 32).isEmpty());
    EXPECT_TRUE(platform::pbkdf2(KdfHash::Sha256, "x", "salt", 1, 0).isEmpty());
}

// A file the library made and keyed with a passphrase opens with the key stretched here, and
// only with its own passphrase; the library's own stretching is left for what it is needed for.
TEST(KeyDerivation, OpensTheFileTheLibraryKeyed) {
    const QByteArray keys[] = {"@7E3C52B846DF", QByteArray(100, 'q'), QString("Kassa-ключ-鍵'").toUtf8()};
    for (const QByteArray& key : keys) {
        SCOPED_TRACE(key.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath("shop.kbx");
        EXPECT_FALSE(makeFile(path, key)) << "a new file's salt is the library's to make";
        platform::Database db;
        db.setDatabaseFile(path);
        db.setEncryptionKey(key);
        ASSERT_TRUE(db.connect());
        EXPECT_TRUE(db.keyDerivedHere());
        auto rs = db.sqlSelect("select name from T");
        ASSERT_TRUE(rs && !rs->eof());
        EXPECT_EQ(rs->field("name").stringValue(), "Åsa");
        db.close();

        db.setEncryptionKey(key + "x");
        EXPECT_FALSE(db.connect());
        EXPECT_FALSE(db.keyDerivedHere());
        EXPECT_TRUE(db.error());
    }
}

// The salt of a second connection's open is read through the engine's own handle of the file:
// a handle opened and closed beside it would drop the first connection's lock (the system's
// locks belong to the process), and another process could then write into its transaction.
TEST(KeyDerivation, ASecondOpenKeepsTheFirstConnectionsWriteLock) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shop.kbx");
    const QByteArray key = "@7E3C52B846DF";
    makeFile(path, key);
    platform::Database first;
    first.setDatabaseFile(path);
    first.setEncryptionKey(key);
    ASSERT_TRUE(first.connect());
    first.sqlExecute("insert into T values ('pending')"); // holds the write lock until its commit
    ASSERT_FALSE(first.error());
    platform::Database second;
    second.setDatabaseFile(path);
    second.setEncryptionKey(key);
    ASSERT_TRUE(second.connect());
    EXPECT_TRUE(second.keyDerivedHere());

    // Another process asks for the write lock at once: it must be refused.
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        _exit(rc == SQLITE_BUSY ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the write lock";
    first.commit();
    EXPECT_FALSE(first.error());
}

// A raw key is the library's form already, and a plain file has no salt: both go to the library.
TEST(KeyDerivation, LeavesRawKeysAndPlainFilesToTheLibrary) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shop.kbx");
    const QByteArray raw = "x'" + QByteArray(64, 'a') + "'";
    makeFile(path, raw);
    platform::Database db;
    db.setDatabaseFile(path);
    db.setEncryptionKey(raw);
    ASSERT_TRUE(db.connect());
    EXPECT_FALSE(db.keyDerivedHere());
    db.close();

    const QString plainPath = dir.filePath("plain.kbx");
    makeFile(plainPath, {});
    QFile file(plainPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    platform::Database keyed;
    keyed.setDatabaseFile(plainPath);
    keyed.setEncryptionKey("@7E3C52B846DF");
    EXPECT_FALSE(keyed.connect());
    EXPECT_FALSE(keyed.keyDerivedHere());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
