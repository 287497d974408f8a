// A pool seen through its own field names. Each pool names its fields in a
// scoped enum of its own; its view takes those names and the shared
// PoolField ones and nothing else, so one pool's field cannot index another
// pool, nor can a bare number. The view is a pointer to the pool: the fields
// stay where they are, and so does every hash of them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/object_pool.h"

template <typename Field>
class PoolView {
 public:
  using FieldName = Field;

  // A field the view accepts: one of the pool's own, or a shared one
  // (implicitly, so that a call reads `Enemies(kHealth, slot)`).
  class Name {
   public:
    constexpr Name(Field field) : index_(static_cast<int>(field)) {}
    constexpr Name(PoolField field) : index_(field) {}
    constexpr int index() const { return index_; }

   private:
    int index_;
  };

  // One named value of a slot template.
  struct Value {
    Name field;
    int32_t value;
  };

  constexpr explicit PoolView(ObjectPool& pool) : pool_(&pool) {}

  int32_t& operator()(Name field, int slot) const { return pool_->f[field.index()][slot]; }

  // Sets a slot up from named values, written in the order listed; the
  // fields the list leaves out keep their values.
  void Set(int slot, std::initializer_list<Value> values) const {
    for (const Value& v : values) (*this)(v.field, slot) = v.value;
  }

  // The pool itself: its count, its histories, its list and table.
  ObjectPool* operator->() const { return pool_; }
  ObjectPool& pool() const { return *pool_; }

 private:
  ObjectPool* pool_;
};
