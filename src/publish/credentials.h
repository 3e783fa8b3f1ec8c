#pragma once

#include <QString>

#include <optional>

namespace publish {

// Where the password of a server (or the passphrase of an SFTP key file)
// comes from. The desktop's keyring is the normal place; a command line
// run by a script hands it in from its environment or standard input.
// Never from an ini file, a command line or a log.
class Credentials {
public:
    virtual ~Credentials() = default;
    // The secret of the account (Target::account()); none when none is kept.
    virtual std::optional<QString> secret(const QString& account) = 0;
    // Keeps the secret for next time. Empty, or why it could not (German).
    virtual QString remember(const QString& account, const QString& secret) = 0;
    virtual void forget(const QString& account) = 0;
};

// The desktop's keyring (Secret Service, KWallet, ...), through QtKeychain.
class KeyringCredentials : public Credentials {
public:
    std::optional<QString> secret(const QString& account) override;
    QString remember(const QString& account, const QString& secret) override;
    void forget(const QString& account) override;
    // Why the last call failed (German); empty when it worked or the
    // keyring simply held nothing.
    QString error() const { return error_; }

private:
    QString error_;
};

// One secret handed in for this run; nothing is kept.
class GivenCredentials : public Credentials {
public:
    explicit GivenCredentials(QString secret) : secret_(std::move(secret)) {}
    std::optional<QString> secret(const QString&) override { return secret_; }
    QString remember(const QString&, const QString&) override { return {}; }
    void forget(const QString&) override {}

private:
    QString secret_;
};

} // namespace publish
