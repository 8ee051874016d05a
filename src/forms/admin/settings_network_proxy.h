#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class IMessageRoutines;
class TProxySettings;

namespace Ui {
class proxySettings;
}

// How the program reaches the internet: no proxy, the system's proxies, or a proxy server
// given by hand (HTTP or SOCKS5), optionally with a user name and password. The page only
// shows, checks and collects one proxy record; the form that embeds it stores it.
class TSettingsNetworkProxy : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSettingsNetworkProxy(QWidget *parent = nullptr);
    ~TSettingsNetworkProxy() override;

    // Fills the page from the record (its mode must be 0, 1 or 2).
    void showSettings(const TProxySettings &settings);
    // True when the entries may be taken; otherwise one warning has been shown through
    // messages and the focus is on the field at fault.
    bool validateSettings(const IMessageRoutines &messages);
    // Copies the page into the record; checks nothing.
    void scrapeSettings(TProxySettings &settings) const;

public Q_SLOTS:
    void on_proxyMode_idClicked(int id);

private:
    void applyMode(int mode);
    bool refuse(const IMessageRoutines &messages, QWidget *field, const QString &text);

    std::unique_ptr<Ui::proxySettings> ui;
};
