// The database key, the root password setting and the stored form of passwords.
#include "app/Secrets.h"

#include <array>
#include <charconv>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <vector>

#include "platform/KeyDerivation.h"

namespace Secrets {

namespace {
// A variable that is set but empty counts as unset, so the fallback is used then too.
QByteArray setting(const char* name, const char* fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(fallback) : value;
}

// Both written into new hashes and required by parse, so changing it makes the hashes already
// stored unreadable.
constexpr std::string_view Scheme = "pbkdf2-sha256";
// Used for new hashes only; parse takes a salt of any length but zero, so this can change without
// losing stored ones.
constexpr std::size_t SaltBytes = 16;
// parse demands exactly this length, so another value rejects the hashes already stored.
constexpr std::size_t KeyBytes = 32;
// A stored count above this is no hash of ours; checking it would hang the login.
constexpr int MostIterations = 10'000'000;

// The caller's digits set the letter case, which matters because legacy hashes are compared as
// text.
std::string toHex(const unsigned char* bytes, std::size_t size, const char* digits) {
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xf];
    }
    return out;
}

// Bytes of lower- or upper-case hexadecimal text; empty when the text is not that.
std::vector<unsigned char> fromHex(std::string_view text) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> out;
    // Odd length gives the same empty result as a bad digit, and parse rejects an empty salt or
    // key.
    if (text.size() % 2 != 0)
        return out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        // For example "a7" gives 10 * 16 + 7 = 167.
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return out;
}

// The parts of a stored hash of the current scheme.
struct Pbkdf2Hash {
    int iterations = 0;
    std::vector<unsigned char> salt, key;
};

// A stored text split into its parts; false when it is not a well-formed hash of the scheme.
bool parse(std::string_view stored, Pbkdf2Hash& out) {
    std::array<std::string_view, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The first three parts end at the next '$'; the last takes all that is left.
        const std::size_t end = i + 1 < parts.size() ? stored.find('$') : stored.size();
        if (end == std::string_view::npos)
            return false;
        parts[i] = stored.substr(0, end);
        // For the last part end + 1 is one past the remaining size, and remove_prefix must not be
        // given more than there is.
        stored.remove_prefix(std::min(stored.size(), end + 1));
        // A further '$' in the last part would mean a fifth part.
        if (i + 1 == parts.size() && parts[i].find('$') != std::string_view::npos)
            return false;
    }
    if (parts[0] != Scheme)
        return false;
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), out.iterations);
    out.salt = fromHex(parts[2]);
    out.key = fromHex(parts[3]);
    // The end check refuses trailing characters, such as "600000x", and error catches a number too
    // big for int. Raising PasswordIterations above MostIterations would make new hashes fail
    // here.
    return error == std::errc() && end == parts[1].data() + parts[1].size() && out.iterations >= 1 &&
           out.iterations <= MostIterations && !out.salt.empty() && out.key.size() == KeyBytes;
}

std::string legacyHashOf(const std::string& password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(password.data(), password.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    // Four bytes make the eight digits that storedHashMatches expects.
    return toHex(digest, 4, "0123456789ABCDEF");
}

bool sameBytes(const void* a, const void* b, std::size_t size) {
    // CRYPTO_memcmp takes the same time wherever the bytes differ; a size of zero never counts as
    // a match.
    return size > 0 && CRYPTO_memcmp(a, b, size) == 0;
}
} // namespace

QByteArray dbKey() {
    return setting("TILLVIK_DB_KEY", "@7E3C52B846DF");
}

QString rootPassword() {
    return QString::fromUtf8(setting("TILLVIK_ROOT_PASSWORD", "907182"));
}

// Each call draws a new salt, so two hashes of one password differ and can only be checked through
// storedHashMatches.
std::string passwordHashOf(const std::string& password, std::stop_token stop) {
    unsigned char salt[SaltBytes];
    if (RAND_bytes(salt, static_cast<int>(SaltBytes)) != 1)
        qFatal("No random bytes for a password salt");
    unsigned char key[KeyBytes];
    if (!platform::pbkdf2(platform::KdfHash::Sha256, password.data(), password.size(), salt, SaltBytes,
                          PasswordIterations, key, KeyBytes, stop))
        return {};
    std::string stored = std::string(Scheme) + '$' + std::to_string(PasswordIterations) + '$' +
                         toHex(salt, SaltBytes, "0123456789abcdef") + '$' + toHex(key, KeyBytes, "0123456789abcdef");
    // A plain memset of a buffer that is no longer read may be optimised away; this call is not.
    OPENSSL_cleanse(key, KeyBytes);
    return stored;
}

bool storedHashMatches(const std::string& password, const std::string& stored) {
    Pbkdf2Hash hash;
    if (!parse(stored, hash)) {
        const std::string legacy = legacyHashOf(password);
        // A damaged hash of the current scheme also gets here, and fails unless it is eight
        // characters long. The second size check covers a failed digest, which leaves legacy
        // empty.
        return stored.size() == 8 && legacy.size() == 8 && sameBytes(legacy.data(), stored.data(), 8);
    }
    unsigned char key[KeyBytes];
    // The salt and rounds come from the stored text, so hashes made with another count still
    // verify.
    const bool derived = platform::pbkdf2(platform::KdfHash::Sha256, password.data(), password.size(),
                                          hash.salt.data(), hash.salt.size(), hash.iterations, key, KeyBytes);
    // The key is compared only after a successful derivation, and parse has already ensured that
    // hash.key holds KeyBytes bytes.
    const bool same = derived && sameBytes(key, hash.key.data(), KeyBytes);
    OPENSSL_cleanse(key, KeyBytes);
    return same;
}

QString passwordHash(const QString& password) {
    const std::string stored = passwordHashOf(password.toStdString());
    // No stop token is passed, so empty can only mean failure; ending the program keeps an empty
    // hash from being returned.
    if (stored.empty())
        qFatal("The password could not be hashed");
    return QString::fromStdString(stored);
}

QString legacyPasswordHash(const QString& password) {
    return QString::fromStdString(legacyHashOf(password.toStdString()));
}

bool isCurrentPasswordHash(const QString& stored) {
    Pbkdf2Hash hash;
    // A legacy hash fails parse and so is not current; one with more rounds than
    // PasswordIterations is.
    return parse(stored.toStdString(), hash) && hash.iterations >= PasswordIterations;
}

bool passwordMatches(const QString& password, const QString& stored) {
    return storedHashMatches(password.toStdString(), stored.toStdString());
}

} // namespace Secrets
