/*
 * Makes view objects by instantiating templates through Copy, and gives them back by asking the
 * world for a delayed destroy; the typed getters differ only in the template and component they
 * pass to CopyWith.
 */
#include "view/game/ItemPool.h"

#include "view/items/ArcView.h"
#include "view/items/FieldView.h"
#include "view/items/NodeView.h"

namespace View::Game
{

Engine::SceneObject& ItemPool::Copy(const Engine::Template& source)
{
    // This only warns: the empty copy is still made, and CopyWith then rejects it for lacking its
    // component.
    if (!source.IsValid())
        Engine::Log::Warning("ItemPool: the template \"" + source.Name() + "\" of \"" + Owner().Name() +
                             "\" is not set; its copy is an empty object");
    return World().Instantiate(source);
}

Items::NodeView* ItemPool::GetNode()
{
    return CopyWith<Items::NodeView>(NodeTemplate);
}

Items::FieldView* ItemPool::GetField()
{
    return CopyWith<Items::FieldView>(FieldTemplate);
}

Items::ArcView* ItemPool::GetArc()
{
    return CopyWith<Items::ArcView>(ArcTemplate);
}

void ItemPool::Release(Engine::SceneObject& object, float delay)
{
    World().Destroy(object, delay);
}

} // namespace View::Game
