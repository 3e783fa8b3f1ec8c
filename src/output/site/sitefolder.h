#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace output {

// How the files of the results web site reach their folder, beside whatever
// else the user keeps there (an imprint, photos, a .htaccess): the site
// replaces and removes only the files it wrote itself, which the folder's
// list ".vindrella-webseite" names.
//
// A run writes every file into ".NAME.neu" beside the folder first, each
// one synced, and then its list of files; that list is the point of no
// return. Then the files are renamed into the folder one by one, the site's
// files of the run before that are no longer part of it go, and the list
// takes the place of the old one. A run cut off before its list is undone
// by the next run, one cut off after it is finished by the next run.
class SiteFolder {
public:
    explicit SiteFolder(const QString& folder);

    // The list of the site's files inside the folder.
    static const QString listName;

    // Finishes or undoes a run that was cut off and removes what it left
    // beside the folder. Empty, or the reason (German) it could not.
    QString recover();
    // Why these files cannot go into the folder (German, names the first
    // file in the way), empty when they can: a file of one of their names
    // that the site did not write.
    QString refused(const QStringList& paths) const;

    // Starts a run. Empty, or the reason.
    QString begin();
    // Writes one file of the run: its bytes, or through a library that
    // writes the file under the name it is given (and returns why it could
    // not).
    QString write(const QString& path, const QByteArray& bytes);
    QString write(const QString& path, const std::function<QString(const QString&)>& byName);
    // Puts the run's files (paths inside the folder) in place. Empty, or
    // the reason; *finishedLater is true when the run got past its point of
    // no return and the next run completes it.
    QString commit(const QStringList& paths, bool* finishedLater);
    // Drops a run that was not committed.
    void abandon();

    // Tests fail or stop a run at every step: the probe is asked before
    // each step that touches the disk ("write" a file of the run, "list"
    // its list of files, "place" a file in the folder, "remove" an old
    // file of the site) with its path; false makes the step fail as if the
    // system had refused it.
    using Probe = std::function<bool(const QString& step, const QString& path)>;
    static void setProbe(Probe probe);

private:
    QString finish();
    QString stagedPath(const QString& path) const;
    QStringList ownFiles() const;

    QString folder_;
    QString staging_;
};

} // namespace output
