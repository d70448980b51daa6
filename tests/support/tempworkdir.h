#pragma once

// A fresh temporary directory made the working directory (the report
// directory) for one test function, and the previous one restored after it.
// Use it from init() and cleanup(), so every test starts in an empty folder.

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class TempWorkDir
{
public:
    TempWorkDir() : m_previous(QDir::currentPath()), m_dir(std::make_unique<QTemporaryDir>())
    {
        if (m_dir->isValid())
            m_entered = QDir::setCurrent(m_dir->path());
    }
    ~TempWorkDir() { QDir::setCurrent(m_previous); }
    TempWorkDir(const TempWorkDir &) = delete;
    TempWorkDir &operator=(const TempWorkDir &) = delete;

    bool isValid() const { return m_entered; }
    QString path() const { return m_dir->path(); }

private:
    QString m_previous;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_entered = false;
};
