// The SQL of both stores. Entries: one row per (table, name) with the best
// score; `seq` orders equal scores by when they were reached. Replays: the
// verified slot files with what their playback reached.
#pragma once

inline constexpr const char* kSqliteSchema[] = {
    "CREATE TABLE IF NOT EXISTS entries ("
    " tbl INTEGER NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " chara INTEGER NOT NULL, fps INTEGER NOT NULL, played TEXT NOT NULL, seq INTEGER NOT NULL,"
    " PRIMARY KEY (tbl, name))",
    "CREATE INDEX IF NOT EXISTS entries_rank ON entries (tbl, score DESC, seq)",
    "CREATE INDEX IF NOT EXISTS entries_seq ON entries (seq)",
    "CREATE TABLE IF NOT EXISTS replays ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, tbl INTEGER NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, chara INTEGER NOT NULL, frames INTEGER NOT NULL,"
    " hash TEXT NOT NULL, saved TEXT NOT NULL, bytes BLOB NOT NULL,"
    " UNIQUE (tbl, name, score, hash))",
};

// A write statement holds SQLite's write lock from its start, so the next
// `seq` read inside it cannot be taken twice.
inline constexpr const char* kSqliteSubmit =
    "INSERT INTO entries (tbl, name, score, chara, fps, played, seq)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, (SELECT COALESCE(MAX(seq), 0) + 1 FROM entries))"
    " ON CONFLICT (tbl, name) DO UPDATE SET score = excluded.score, chara = excluded.chara,"
    " fps = excluded.fps, played = excluded.played, seq = excluded.seq"
    " WHERE excluded.score > entries.score";

inline constexpr const char* kSqliteBest =
    "SELECT e.score, e.name, e.chara, e.fps, e.played,"
    " COALESCE((SELECT MIN(r.id) FROM replays r"
    "           WHERE r.tbl = e.tbl AND r.name = e.name AND r.score = e.score), 0)"
    " FROM entries e WHERE e.tbl = ?1 ORDER BY e.score DESC, e.seq ASC LIMIT ?2";

inline constexpr const char* kSqliteAddReplay =
    "INSERT INTO replays (tbl, name, score, chara, frames, hash, saved, bytes)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"
    " ON CONFLICT (tbl, name, score, hash) DO UPDATE SET tbl = excluded.tbl RETURNING id";

// Several processes may start on a new database at once: the schema is made
// under a transaction-wide advisory lock.
inline constexpr const char* kPostgresSchema[] = {
    "SELECT pg_advisory_xact_lock(1702017)",
    "CREATE SEQUENCE IF NOT EXISTS entries_seq",
    "CREATE TABLE IF NOT EXISTS entries ("
    " tbl INTEGER NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " chara INTEGER NOT NULL, fps INTEGER NOT NULL, played TEXT NOT NULL, seq BIGINT NOT NULL,"
    " PRIMARY KEY (tbl, name))",
    "CREATE INDEX IF NOT EXISTS entries_rank ON entries (tbl, score DESC, seq)",
    "CREATE TABLE IF NOT EXISTS replays ("
    " id BIGSERIAL PRIMARY KEY, tbl INTEGER NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, chara INTEGER NOT NULL, frames INTEGER NOT NULL,"
    " hash TEXT NOT NULL, saved TEXT NOT NULL, bytes BYTEA NOT NULL,"
    " UNIQUE (tbl, name, score, hash))",
};

// One statement: PostgreSQL takes the row lock of a conflicting name and
// compares against the committed score, so no upload is lost or doubled.
inline constexpr const char* kPostgresSubmit =
    "INSERT INTO entries (tbl, name, score, chara, fps, played, seq)"
    " VALUES ($1, $2, $3, $4, $5, $6, nextval('entries_seq'))"
    " ON CONFLICT (tbl, name) DO UPDATE SET score = excluded.score, chara = excluded.chara,"
    " fps = excluded.fps, played = excluded.played, seq = excluded.seq"
    " WHERE excluded.score > entries.score";

inline constexpr const char* kPostgresBest =
    "SELECT e.score, e.name, e.chara, e.fps, e.played,"
    " COALESCE((SELECT MIN(r.id) FROM replays r"
    "           WHERE r.tbl = e.tbl AND r.name = e.name AND r.score = e.score), 0)"
    " FROM entries e WHERE e.tbl = $1 ORDER BY e.score DESC, e.seq ASC LIMIT $2";

inline constexpr const char* kPostgresAddReplay =
    "INSERT INTO replays (tbl, name, score, chara, frames, hash, saved, bytes)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"
    " ON CONFLICT (tbl, name, score, hash) DO UPDATE SET tbl = excluded.tbl RETURNING id";
