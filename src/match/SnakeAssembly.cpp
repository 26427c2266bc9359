/*
 * Creates a snake's objects and components and hands the Character plain pointers to them.
 * AssembleSnake serves any snake; AddPlayerHover then extends the player's, relying on the parent
 * and sprite renderer set up by the first. References to parts are held while more are added, so
 * the scene must keep objects and components at fixed addresses. The root, crown and outlines
 * start inactive, and Born reveals the outlines.
 */
#include "match/SnakeAssembly.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Animator.h"
#include "match/GameTypes.h"
#include "match/PlayerCharacter.h"
#include "match/TailCollider.h"

namespace vorple {

Character& AssembleSnake(engine::SceneObject& root,
                         const std::function<Character&(engine::SceneObject& head)>& addCharacter) {
  engine::Scene& scene = root.GetScene();
  // Comes before any part is added, so the snake is put together under an inactive root while its
  // pointers are still unset.
  root.SetActive(false);  // a snake's object is active from its birth to the end of its death fade

  engine::SceneObject& head = scene.CreateObject("Head", &root);
  head.layer = GameLayers::Character.Value();
  head.tag = Tags::Character;
  auto& body = head.AddComponent<engine::Rigidbody2D>();
  auto& circle = head.AddComponent<engine::CircleCollider2D>();
  circle.isTrigger = true;
  circle.radius = 0.5f;
  // The head has its body and trigger by now, but no sprite, labels or tail, so the callback must
  // not use the snake's part pointers.
  Character& snake = addCharacter(head);

  engine::SceneObject& spriteObject = scene.CreateObject("HeadSprite", &head);
  // ChooseDirection resets the head to this same 0.5, and the breathing starts and ends on it;
  // change them together.
  spriteObject.transform.localScale = {0.5f, 0.5f};
  auto& sprite = spriteObject.AddComponent<engine::SpriteRenderer>();
  sprite.sortingOrder = 3;
  engine::SceneObject& nameObject = scene.CreateObject("Name", &head);
  nameObject.transform.localPosition = {0.0f, 1.1f};
  auto& name = nameObject.AddComponent<engine::TextLabel>();
  name.fontSize = 0.5f;  // the head grows with the snake, and its labels with it
  engine::SceneObject& scoreObject = scene.CreateObject("Score", &head);
  scoreObject.transform.localPosition = {0.0f, -1.1f};
  auto& score = scoreObject.AddComponent<engine::TextLabel>();
  score.fontSize = 0.32f;
  engine::SceneObject& crown = scene.CreateObject("Crown", &head);
  crown.transform.localPosition = {0.0f, 0.8f};
  auto& crownSprite = crown.AddComponent<engine::SpriteRenderer>();
  crownSprite.sprite.texture = "icon_star";
  crownSprite.sprite.size = {0.7f, 0.7f};
  crownSprite.color = {1.0f, 0.84f, 0.2f, 1.0f};
  crownSprite.sortingOrder = 4;
  crown.SetActive(false);

  // A child of the root and not of the head, so the head's movement and scale do not carry over to
  // the tail.
  engine::SceneObject& tail = scene.CreateObject("Tail", &root);
  tail.layer = GameLayers::Tail.Value();
  tail.tag = Tags::Tail;
  auto& line = tail.AddComponent<engine::LineRenderer>();
  line.useWorldSpace = true;
  // Not a trigger: the heads' triggers find it, and a long tail spanning
  // many grid cells is cheaper as the searched side than as the searcher.
  auto& edge = tail.AddComponent<engine::EdgeCollider2D>();
  // Must sit on the same object as the edge collider: PlayerBot looks for it on the object a ray
  // hits, to tell its own tail from others.
  tail.AddComponent<TailCollider>().owner = &snake;

  snake.body2D = &body;
  snake.collider = &circle;
  snake.spriteRenderer = &sprite;
  snake.nameText = &name;
  snake.scoreText = &score;
  snake.tailRenderer = &line;
  snake.edgeCollider = &edge;
  snake.crown = &crown;
  return snake;
}

// Call it after AssembleSnake, as the head's parent and the sprite renderer are used unchecked,
// and before Initialize, which gives the outlines their colour and order and skips any that are
// null.
void AddPlayerHover(PlayerCharacter& player) {
  engine::SceneObject& head = player.Object();
  engine::SceneObject& root = *head.Parent();
  engine::SceneObject& spriteObject = player.spriteRenderer->Object();
  engine::Scene& scene = head.GetScene();
  player.tailHoverColor = {1.0f, 1.0f, 1.0f, 0.9f};
  engine::SceneObject& hover = scene.CreateObject("TailHover", &root);
  auto& hoverLine = hover.AddComponent<engine::LineRenderer>();
  hoverLine.useWorldSpace = true;
  hover.SetActive(false);
  player.tailHoverRenderer = &hoverLine;
  // Placed under the head sprite so that the outline breathes and scales with it.
  engine::SceneObject& mask = scene.CreateObject("HeadHover", &spriteObject);
  player.skinHover = &mask.AddComponent<engine::SpriteRenderer>();
  mask.SetActive(false);
  // A standing snake's head breathes until the first heading.
  auto& idle = head.AddComponent<engine::ui::Animator>();
  // The tweens outlive this call and keep this pointer, so the sprite's object must last as long
  // as the animator.
  engine::SceneObject* headSprite = &spriteObject;
  // Grows from 0.5 to 0.6 and shrinks back, so the end meets the start and the repeat shows no
  // jump.
  engine::ui::AnimationClip breathe(0.9f, true);
  breathe.Tween([headSprite](float s) { headSprite->transform.localScale = {s, s}; }, 0.5f, 0.6f,
                engine::ui::Ease::InOutQuad, 0.0f, 0.5f);
  breathe.Tween([headSprite](float s) { headSprite->transform.localScale = {s, s}; }, 0.6f, 0.5f,
                engine::ui::Ease::InOutQuad, 0.5f, 1.0f);
  idle.AddState("Idle", std::move(breathe));
  idle.Play("Idle", 0, 0.0f);
  // The state is already chosen, so Born only has to enable the animator.
  idle.SetEnabled(false);
  player.skinHeadAnim = &idle;
}

}  // namespace vorple
