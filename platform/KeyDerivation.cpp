// PBKDF2-HMAC on the crypto library's hash primitives.
// The primitives' direct interface is marked deprecated in favour of the provider interface,
// whose per-call dispatch is the very cost avoided here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "platform/KeyDerivation.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// Passed to derive as a template argument, so the hash calls are bound at compile time. Context is
// a plain struct, which lets derive save and restore a hash state by assignment.
struct Sha1 {
    using Context = SHA_CTX;
    static constexpr int DigestBytes = SHA_DIGEST_LENGTH;
    static void init(Context* c) { SHA1_Init(c); }
    static void update(Context* c, const void* data, std::size_t size) { SHA1_Update(c, data, size); }
    static void final(unsigned char* out, Context* c) { SHA1_Final(out, c); }
};

struct Sha256 {
    using Context = SHA256_CTX;
    static constexpr int DigestBytes = SHA256_DIGEST_LENGTH;
    static void init(Context* c) { SHA256_Init(c); }
    static void update(Context* c, const void* data, std::size_t size) { SHA256_Update(c, data, size); }
    static void final(unsigned char* out, Context* c) { SHA256_Final(out, c); }
};

// How many rounds run between two looks at the stop request.
constexpr int RoundsPerStopCheck = 4096;

// Fills out one digest at a time. Each digest is the XOR of a chain of HMACs: the first over the
// salt and block number, every later one over the HMAC before it. Returns false only when stopped.
template <class H>
bool derive(const unsigned char* password, std::size_t passwordSize, const unsigned char* salt, std::size_t saltSize,
            int iterations, unsigned char* out, std::size_t length, const std::stop_token& stop) {
    constexpr int BlockBytes = 64; // the input block of both hashes
    constexpr int D = H::DigestBytes;
    using Context = typename H::Context;

    // The HMAC key: the password, hashed first when longer than a block, padded with zeros.
    unsigned char key[BlockBytes] = {};
    Context c;
    // A password of exactly 64 bytes is used as it is; one of 65 under SHA-1 becomes 20 digest
    // bytes followed by 44 zeros.
    if (passwordSize > BlockBytes) {
        H::init(&c);
        H::update(&c, password, passwordSize);
        H::final(key, &c);
    } else if (passwordSize > 0) {
        // Skipped for an empty password, whose pointer may be null; memcpy must not be given null
        // even for zero bytes.
        std::memcpy(key, password, passwordSize);
    }
    // The states after the inner and outer pads, made once and copied for every HMAC.
    unsigned char pad[BlockBytes];
    Context inner, outer;
    for (int i = 0; i < BlockBytes; ++i)
        pad[i] = key[i] ^ 0x36;
    H::init(&inner);
    H::update(&inner, pad, BlockBytes);
    for (int i = 0; i < BlockBytes; ++i)
        pad[i] = key[i] ^ 0x5c;
    H::init(&outer);
    H::update(&outer, pad, BlockBytes);

    unsigned char u[D];
    unsigned char t[D];
    bool stopped = false;
    // Block numbers start at 1, as PBKDF2 defines them.
    for (std::size_t block = 1, done = 0; done < length && !stopped; ++block) {
        // The number is hashed as four bytes, highest first, whatever the machine's byte order:
        // block 1 gives 0, 0, 0, 1.
        const unsigned char count[4] = {static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
                                        static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        c = inner;
        H::update(&c, salt, saltSize);
        H::update(&c, count, sizeof count);
        H::final(u, &c);
        c = outer;
        // u can be both input and output, because update has taken it in before final overwrites
        // it.
        H::update(&c, u, D);
        H::final(u, &c);
        std::memcpy(t, u, D);
        // Starts at 1 because the HMAC above was the first round; with one iteration the loop is
        // skipped and t is that HMAC.
        for (int round = 1; round < iterations; ++round) {
            // The count restarts with each block and the first look comes at round 4096, so 4096
            // iterations or fewer finish without looking.
            if (round % RoundsPerStopCheck == 0 && stop.stop_requested()) {
                stopped = true;
                break;
            }
            c = inner;
            H::update(&c, u, D);
            H::final(u, &c);
            c = outer;
            H::update(&c, u, D);
            H::final(u, &c);
            for (int i = 0; i < D; ++i)
                t[i] ^= u[i];
        }
        // The last digest may be cut: 32 bytes under SHA-1 take 20 from block 1 and 12 from block
        // 2.
        const std::size_t take = std::min(static_cast<std::size_t>(D), length - done);
        std::memcpy(out + done, t, take);
        done += take;
    }
    // A plain memset of locals about to die could be optimised away. The pad states are wiped too,
    // since they can stand in for the password in an HMAC.
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&c, sizeof c);
    // The block cut short was still copied to out, so the whole output is wiped.
    if (stopped)
        OPENSSL_cleanse(out, length);
    return !stopped;
}
} // namespace

bool pbkdf2(KdfHash hash, const void* password, std::size_t passwordSize, const void* salt, std::size_t saltSize,
            int iterations, unsigned char* out, std::size_t length, std::stop_token stop) {
    if (iterations < 1 || length < 1)
        return false;
    const auto* p = static_cast<const unsigned char*>(password);
    const auto* s = static_cast<const unsigned char*>(salt);
    return hash == KdfHash::Sha1 ? derive<Sha1>(p, passwordSize, s, saltSize, iterations, out, length, stop)
                                 : derive<Sha256>(p, passwordSize, s, saltSize, iterations, out, length, stop);
}

QByteArray pbkdf2(KdfHash hash, const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    // Checked before the cast to std::size_t below, which would turn a negative length into a huge
    // one.
    if (iterations < 1 || length < 1)
        return {};
    QByteArray out(length, '\0');
    pbkdf2(hash, password.constData(), static_cast<std::size_t>(password.size()), salt.constData(),
           static_cast<std::size_t>(salt.size()), iterations, reinterpret_cast<unsigned char*>(out.data()),
           static_cast<std::size_t>(length));
    return out;
}

} // namespace platform
